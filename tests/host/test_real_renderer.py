"""The worker with the real renderer: a PDF and a PNG preview land under the receipt number."""

import pytest

from dudizirivo.receipts.rendering import RENDERER_VARIABLE, load_renderer
from tests.support.handing_over import hand_over

from .jobs import make_job
from .registered import registered
from .test_receipt_maker import new_maker


@pytest.fixture
def real_renderer(monkeypatch):
    monkeypatch.delenv(RENDERER_VARIABLE)
    return load_renderer()


def test_a_job_becomes_a_pdf_and_a_png_named_by_its_number(store, folders, recorded_log, tmp_path, real_renderer):
    output = tmp_path / "收據"

    job = make_job("../x", output, quantities=(2, 1), unit_prices=(650, 0))

    hand_over(new_maker(store, folders, recorded_log.logger, real_renderer), job)

    assert sorted(path.name for path in output.iterdir()) == ["115-000001.pdf", "115-000001.png"]
    assert (output / "115-000001.pdf").read_bytes().startswith(b"%PDF-")
    assert (output / "115-000001.png").read_bytes().startswith(b"\x89PNG\r\n\x1a\n")
    assert [job.state for job in registered(folders)] == ["issued"]

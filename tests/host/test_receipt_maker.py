"""One job from the journal to its files, run in the test process with the fake renderer."""

import json

import pytest

from dudizirivo.journal import Journal
from dudizirivo.receipt_maker import MAX_ATTEMPTS, ReceiptMaker
from dudizirivo.receipt_numbers import ReceiptNumbers
from dudizirivo.seller_profile import SellerProfile

from . import fake_renderer
from .fake_renderer import WARN_BUYER, WARNING, read_receipt
from .jobs import make_job


def new_maker(folders, log, render=fake_renderer.render_receipt):
    """What a freshly started worker has."""
    numbers, profile = ReceiptNumbers(folders.receipt_numbers), SellerProfile(folders.seller_profile, log)
    return ReceiptMaker(Journal(folders, log), numbers, profile, render, log)


def test_numbers_count_per_roc_year_and_go_on_after_a_restart(folders, recorded_log, tmp_path):
    output = tmp_path / "out"
    maker = new_maker(folders, recorded_log.logger)
    for buyer, year in [("甲", 2026), ("乙", 2025), (WARN_BUYER, 2026)]:
        maker.take(make_job(buyer, output, year=year))
    (output / "115-000003.png").write_text("a receipt from before the number file was lost")

    new_maker(folders, recorded_log.logger).take(make_job("丙", output))

    numbers = {read_receipt(path)["job"]["買受人"]: path.stem for path in output.glob("*.pdf")}
    assert numbers == {"甲": "115-000001", "乙": "114-000001", WARN_BUYER: "115-000002", "丙": "115-000004"}
    log = recorded_log.text()
    assert "receipt number 115-000003 passed over" in log
    assert f"receipt 115-000002: {WARNING}" in log


def test_a_number_reserved_just_before_a_crash_goes_to_its_job(folders, recorded_log, tmp_path):
    output = tmp_path / "out"
    journal = Journal(folders, recorded_log.logger)
    entry = journal.add(make_job("甲", output))
    # The worker died right after reserving, before the number reached the journal entry.
    ReceiptNumbers(folders.receipt_numbers).reserve(115, entry.id, lambda number: True)

    maker = new_maker(folders, recorded_log.logger)
    [left] = maker.journal.pending()
    maker.finish(left)
    maker.take(make_job("乙", output))

    assert {path.stem: read_receipt(path)["job"]["買受人"] for path in output.glob("*.pdf")} == {
        "115-000001": "甲",
        "115-000002": "乙",
    }


def raise_runtime_error(*_):
    raise RuntimeError("cannot write /x.pdf")


def break_number_file(folders, log, job):
    folders.receipt_numbers.write_text("{not json")


def crashed_in_it_before(folders, log, job):
    journal = Journal(folders, log)
    entry = journal.add(job)
    entry.number, entry.attempts = "115-000007", MAX_ATTEMPTS
    journal.update(entry)
    return entry


@pytest.mark.parametrize(
    "change, render, prepare, reason, void",
    [
        ({"年": 1900}, None, None, "before the ROC calendar", None),
        ({"存檔路徑": 42}, None, None, "存檔路徑 is not a folder", None),
        ({}, raise_runtime_error, None, "RuntimeError: cannot write /x.pdf", "115-000001"),
        ({}, None, break_number_file, "receipt number file", None),
        ({}, None, crashed_in_it_before, f"stopped {MAX_ATTEMPTS} times", "115-000007"),
    ],
    ids=["year before 1912", "folder not text", "renderer error", "number file broken", "worker died in it before"],
)
def test_a_job_that_cannot_be_rendered_is_set_aside_with_its_reason(
    folders, recorded_log, tmp_path, change, render, prepare, reason, void
):
    job = make_job("小明", tmp_path / "out") | change
    maker = new_maker(folders, recorded_log.logger, render or fake_renderer.render_receipt)
    left_by_a_crash = prepare(folders, recorded_log.logger, job) if prepare else None
    if left_by_a_crash:
        maker.finish(left_by_a_crash)
    else:
        maker.take(job)

    [kept] = folders.failed.glob("*.json")
    record = json.loads(kept.read_text(encoding="utf-8"))
    assert record["job"] == job
    assert reason in record["error"]
    assert list(folders.pending.iterdir()) == []
    log = recorded_log.text()
    assert f"kept in {kept}" in log
    assert (f"receipt number {void} is void" in log) if void else ("void" not in log)

"""Files that cannot be written fail loudly and leave nothing behind."""

import pytest

from .receipts import SELLER, receipt_job


@pytest.mark.parametrize("unwritable", ["pdf", "png"])
def test_unwritable_path_raises_and_leaves_no_file(renderer, tmp_path, unwritable):
    paths = {"pdf": tmp_path / "r.pdf", "png": tmp_path / "r.png"}
    paths[unwritable] = tmp_path / "missing-folder" / f"r.{unwritable}"
    with pytest.raises(RuntimeError, match=f"cannot write the .* to {paths[unwritable]}: No such file"):
        renderer.render_receipt(receipt_job(), "115-000400", SELLER, str(paths["pdf"]), str(paths["png"]))
    assert list(tmp_path.iterdir()) == []


def test_png_is_skipped_when_not_asked_for(renderer, tmp_path):
    renderer.render_receipt(receipt_job(), "115-000402", SELLER, str(tmp_path / "r.pdf"), None)
    assert [path.name for path in tmp_path.iterdir()] == ["r.pdf"]

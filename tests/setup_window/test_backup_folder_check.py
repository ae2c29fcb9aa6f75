"""What the 店家資料 window says of a backup folder: nothing for one a backup can be written into, a
warning for one that is missing (a USB stick not plugged in) or cannot be written (a read-only
stick; root ignores file modes, so a read-only mount stands for it)."""

import pytest

from dudizirivo.setup_window.backup_folder_check import MISSING_WARNING, UNWRITABLE_WARNING, backup_folder_warning
from tests.faults.tmpfs import mounted_tmpfs


def _writable(tmp_path):
    return tmp_path


def _missing(tmp_path):
    return tmp_path / "隨身碟" / "收據備份"


def _a_file(tmp_path):
    (tmp_path / "收據備份").write_text("")
    return tmp_path / "收據備份"


CASES = {"writable": (_writable, ""), "missing": (_missing, MISSING_WARNING), "a file": (_a_file, MISSING_WARNING)}


@pytest.mark.parametrize("case", CASES)
def test_a_folder_is_warned_about_only_when_no_backup_can_be_written_there(tmp_path, case):
    make, warning = CASES[case]
    assert backup_folder_warning(make(tmp_path)) == warning


def test_a_read_only_stick_is_warned_about_and_left_without_a_trace(tmp_path):
    with mounted_tmpfs(tmp_path / "stick", "1m") as stick:
        stick.set_read_only(True)
        assert backup_folder_warning(stick.path) == UNWRITABLE_WARNING
        stick.set_read_only(False)
        assert backup_folder_warning(stick.path) == ""
        assert list(stick.path.iterdir()) == [], "the check leaves nothing behind"

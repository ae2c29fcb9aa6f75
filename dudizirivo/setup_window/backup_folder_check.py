"""Whether the automatic backup can be written into the chosen folder: checked when the folder is
shown, chosen and saved. It only warns: a USB stick may be plugged in by the time the program closes."""

import tempfile
from pathlib import Path

# Each fits on one line under the folder's row (the form's column, about 320 pixels).
MISSING_WARNING = "找不到資料夾（隨身碟沒插上？）：備份會失敗，仍可儲存"
UNWRITABLE_WARNING = "資料夾無法寫入：備份會失敗，仍可儲存"


def backup_folder_warning(folder: Path) -> str:
    """ "" when a backup can be written into `folder`, otherwise the warning for the shop."""
    if not folder.is_dir():
        return MISSING_WARNING
    try:
        # Writing a file is the one test that tells on every platform: permissions, a read-only
        # stick, a locked cloud folder (os.access ignores most of these on Windows).
        with tempfile.TemporaryFile(dir=folder):
            pass
    except OSError:
        return UNWRITABLE_WARNING
    return ""

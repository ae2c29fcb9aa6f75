"""A shop's settings as a test needs them, written the one way the program writes seller.toml:
through the 店家資料 window's document, which keeps the file's comments and adds a key with its
explanation."""

from pathlib import Path

from dudizirivo.receipts.seller_profile import BACKUP_FOLDER
from dudizirivo.setup_window.profile_document import ProfileDocument


def set_backup_folder(profile: Path, folder: Path | None) -> None:
    """Saves `folder` as the shop's backup folder (None: no automatic backup), as 店家資料 saves it."""
    document = ProfileDocument(profile)
    document.save(document.values() | {BACKUP_FOLDER: "" if folder is None else str(folder)})

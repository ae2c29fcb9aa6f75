"""The output folder the receipt window names in every job: it is made when missing (the worker
would make it with the first receipt anyway), then a small file is written there, synced to disk
and removed."""

import os
import sys
import tempfile
from pathlib import Path

from ..files.disk_room import is_out_of_room
from ..notifications.wording import failure_reason
from ..register.records import DISK_FULL, FOLDER_UNCREATABLE
from .findings import Finding, missing, present

OUTPUT_FOLDER_TITLE = "輸出資料夾"
# Where the receipt core's platform table sends receipts: a fixed folder on drive C on Windows, the
# same two folders in the user's home elsewhere.
WINDOWS_OUTPUT_FOLDER = Path("C:/pelicanworks/免用統一發票收據")
OUTPUT_FOLDER_IN_HOME = Path("pelicanworks", "免用統一發票收據")
PROBE_PREFIX = ".dudizirivo-doctor-"
# About a page of a receipt: enough that a disk with no room left fails the write.
PROBE_BYTES = b"\0" * 65536
MAKE_IT_WRITABLE = "請讓這個資料夾可以寫入（磁碟不是唯讀、隨身碟沒有鎖住防寫、您的帳號有寫入權限），收據才存得進去。"


def output_folder() -> Path:
    if sys.platform == "win32":
        return WINDOWS_OUTPUT_FOLDER
    return Path(os.path.expanduser("~")) / OUTPUT_FOLDER_IN_HOME


def check_output_folder() -> Finding:
    folder = output_folder()
    if folder.exists() and not folder.is_dir():
        return missing(f"{folder} 是一個檔案，不是資料夾。", "請把這個檔案改名或移到別處，收據才存得進去。")
    made = not folder.exists()
    try:
        folder.mkdir(parents=True, exist_ok=True)
    except OSError as error:
        reason = error.strerror or error
        return missing(f"{failure_reason(FOLDER_UNCREATABLE, str(folder))}（{reason}）。", MAKE_IT_WRITABLE)
    try:
        _write_a_probe(folder)
    except OSError as error:
        if is_out_of_room(error):
            return missing(f"{folder}：{failure_reason(DISK_FULL, '')}")
        return missing(f"{folder} 無法寫入（{error.strerror or error}）。", MAKE_IT_WRITABLE)
    return present(f"{folder} 可以寫入" + ("（原本沒有這個資料夾，已建立）。" if made else "。"))


def _write_a_probe(folder: Path) -> None:
    handle, name = tempfile.mkstemp(prefix=PROBE_PREFIX, dir=folder)
    try:
        with os.fdopen(handle, "wb") as probe:
            probe.write(PROBE_BYTES)
            probe.flush()
            os.fsync(probe.fileno())
    finally:
        os.unlink(name)

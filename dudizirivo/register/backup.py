"""A copy of the register for a USB stick or a cloud folder, made with SQLite's online backup: it is
consistent even while the program writes receipts, and it is one file."""

import contextlib
import os
import sqlite3
from pathlib import Path

from ..atomic_write import sync_file, sync_folder
from .refusals import ActionRefused
from .store import ReceiptStore


def backup_store(store: ReceiptStore, path: Path, *, force: bool = False) -> Path:
    """Copies the register to `path`; an existing file there is refused unless `force`. The copy is
    written under a temporary name and renamed when complete."""
    path = Path(path)
    if path.resolve() == store.path.resolve():
        raise ActionRefused(f"備份檔不能是收據資料庫本身（{path}），請選擇另一個位置。")
    if path.exists() and not force:
        raise ActionRefused(f"檔案 {path} 已經存在。要覆蓋它，請加上 --force。")
    partial = path.with_name(f".{path.name}.{os.getpid()}.partial")
    try:
        with contextlib.closing(sqlite3.connect(partial)) as copy:
            store.copy_to(copy)
            # One file, without a -wal beside it, whatever the register's journal mode.
            copy.execute("PRAGMA journal_mode = DELETE").fetchall()
        sync_file(partial)
        os.replace(partial, path)
        sync_folder(path.parent)
    except BaseException as error:
        # Half a copy is no backup; the error goes on to the caller.
        with contextlib.suppress(OSError):
            partial.unlink()
        if isinstance(error, (OSError, sqlite3.Error)):
            raise ActionRefused(
                f"無法寫入備份檔 {path}（{error}），請確認資料夾存在、可以寫入而且還有空間。"
            ) from error
        raise
    return path

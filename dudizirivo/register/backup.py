"""A copy of the register for a USB stick or a cloud folder, made with SQLite's online backup: it is
consistent even while the program writes receipts, and it is one file."""

import contextlib
import os
import sqlite3
from pathlib import Path

from ..files.atomic_write import sync_file, sync_folder
from .overwriting import refuse_to_overwrite
from .refusals import ActionRefused
from .store import ReceiptStore

# The files SQLite keeps beside the register; writing over any of them breaks it.
COMPANION_SUFFIXES = ("", "-wal", "-shm", "-journal")
_SOUND = [("ok",)]


class _DamagedCopy(Exception):
    """The copy failed SQLite's integrity check; the argument is SQLite's first finding."""


def backup_store(store: ReceiptStore, path: Path, *, force: bool = False) -> Path:
    """Copies the register to `path`; an existing file there is refused unless `force`. The copy is
    written under a temporary name, checked, and renamed when complete and sound."""
    path = Path(path)
    if names_the_register(store.path, path):
        raise ActionRefused(f"備份檔不能是收據資料庫或它旁邊的檔案（{path}），請選擇另一個位置，例如隨身碟。")
    refuse_to_overwrite(path, force)
    partial = path.with_name(f".{path.name}.{os.getpid()}.partial")
    try:
        with contextlib.closing(sqlite3.connect(partial)) as copy:
            store.copy_to(copy)
            # One file, without a -wal beside it, whatever the register's journal mode.
            copy.execute("PRAGMA journal_mode = DELETE").fetchall()
            _check(copy)
        sync_file(partial)
        os.replace(partial, path)
        sync_folder(path.parent)
    except BaseException as error:
        # Half a copy, or a damaged one, is no backup; the error goes on to the caller.
        with contextlib.suppress(OSError):
            partial.unlink()
        if isinstance(error, _DamagedCopy) or _tells_damage(error):
            raise ActionRefused(
                f"收據資料庫 {store.path} 似乎已經損壞：它的備份沒有通過完整性檢查，所以沒有寫出備份檔，"
                f"{path} 維持原狀。請先關閉 dudizirivo，把 {store.path} 另存一份交給技術人員，再用先前做的"
                f"備份檔取代它；在那之前請保留先前的備份，不要覆蓋。（SQLite：{error}）"
            ) from error
        if isinstance(error, (OSError, sqlite3.Error)):
            raise ActionRefused(
                f"無法寫入備份檔 {path}（{error}），請確認資料夾存在、可以寫入而且還有空間。"
            ) from error
        raise
    return path


def names_the_register(register: Path, target: Path) -> bool:
    """Whether `target` is the register or one of its companion files, by any name: relative, with
    "..", through symbolic links, or as a hard link to one of them."""
    # SQLite keeps the companions beside the register's real file, symbolic links followed.
    real = Path(register).resolve()
    companions = [real.with_name(real.name + suffix) for suffix in COMPANION_SUFFIXES]
    wanted = os.path.normcase(Path(target).resolve())
    for companion in companions:
        if os.path.normcase(companion) == wanted:
            return True
        with contextlib.suppress(OSError):
            if os.path.samefile(companion, target):
                return True
    return False


def _check(copy: sqlite3.Connection) -> None:
    """Raises _DamagedCopy unless SQLite finds the copy sound."""
    findings = copy.execute("PRAGMA integrity_check").fetchall()
    if findings != _SOUND:
        raise _DamagedCopy(findings[0][0])


def _tells_damage(error: BaseException) -> bool:
    """SQLite's own word that what it read is damaged, while copying or checking."""
    return isinstance(error, sqlite3.Error) and getattr(error, "sqlite_errorname", "").startswith(
        ("SQLITE_CORRUPT", "SQLITE_NOTADB")
    )

"""A copy of the register for a USB stick or a cloud folder, made with SQLite's online backup: it is
consistent even while the program writes receipts, and it is one file."""

import contextlib
import datetime
import os
import re
import sqlite3
from pathlib import Path

from ..files.atomic_write import sync_file, sync_folder
from ..files.disk_room import is_out_of_room, no_room_left
from .overwriting import refuse_to_overwrite
from .refusals import ActionRefused
from .store import ReceiptStore

# The files SQLite keeps beside the register; writing over any of them breaks it.
COMPANION_SUFFIXES = ("", "-wal", "-shm", "-journal")
# A backup made into a folder is named by the moment it was made; sorted by name, oldest first.
BACKUP_NAME_PREFIX = "收據簿-"
BACKUP_NAME_SUFFIX = ".db"
BACKUP_STAMP_FORMAT = "%Y%m%d-%H%M%S"
BACKUP_NAME = re.compile(rf"{BACKUP_NAME_PREFIX}\d{{8}}-\d{{6}}{re.escape(BACKUP_NAME_SUFFIX)}")
# The automatic backups a backup folder keeps; older ones of ours are removed, nothing else is.
KEPT_BACKUPS = 30
_SOUND = [("ok",)]


class DamagedCopy(Exception):
    """The copy failed SQLite's integrity check; the argument is SQLite's first finding."""


def backup_store(store: ReceiptStore, path: Path, *, force: bool = False) -> Path:
    """Copies the register to `path`, or into it under a name of the moment when it is a folder;
    an existing file is refused unless `force`. The copy is written under a temporary name,
    checked, and renamed when complete and sound. Returns the backup's path."""
    path = Path(path)
    if path.is_dir():
        path = path / backup_name(datetime.datetime.now())
    if names_the_register(store.path, path):
        raise ActionRefused(f"備份檔不能是收據資料庫或它旁邊的檔案（{path}），請選擇另一個位置，例如隨身碟。")
    refuse_to_overwrite(path, force)
    partial = path.with_name(f".{path.name}.{os.getpid()}.partial")
    try:
        with contextlib.closing(sqlite3.connect(partial)) as copy:
            store.copy_to(copy)
            # One file, without a -wal beside it, whatever the register's journal mode.
            copy.execute("PRAGMA journal_mode = DELETE").fetchall()
            check_integrity(copy)
        sync_file(partial)
        os.replace(partial, path)
        sync_folder(path.parent)
    except BaseException as error:
        # Half a copy, or a damaged one, is no backup; the error goes on to the caller.
        with contextlib.suppress(OSError):
            partial.unlink()
        if isinstance(error, DamagedCopy) or tells_damage(error):
            raise ActionRefused(
                f"收據資料庫 {store.path} 似乎已經損壞：它的備份沒有通過完整性檢查，所以沒有寫出備份檔，"
                f"{path} 維持原狀。請先關閉 dudizirivo，把 {store.path} 另存一份交給技術人員，再用先前做的"
                f"備份檔取代它；在那之前請保留先前的備份，不要覆蓋。（SQLite：{error}）"
            ) from error
        if _is_disk_full(error, path.parent):
            raise ActionRefused(
                f"{path.parent} 所在的磁碟（或隨身碟）已滿，沒有寫出備份檔 {path}。請清出空間或換一個位置後再試一次。"
            ) from error
        if isinstance(error, (OSError, sqlite3.Error)):
            raise ActionRefused(
                f"無法寫入備份檔 {path}（{error}），請確認資料夾存在、可以寫入而且還有空間。"
            ) from error
        raise
    return path


def back_up_into_folder(store: ReceiptStore, folder: Path) -> Path:
    """A new backup in `folder`, then all but the newest KEPT_BACKUPS of ours there removed; returns
    the new one. The folder must exist: the folder of a USB stick that is not plugged in is not made
    on the computer's own disk. ActionRefused in the shop's words when the backup is not made or the
    old ones cannot be removed."""
    folder = Path(folder)
    if not folder.is_dir():
        raise ActionRefused(f"找不到備份資料夾 {folder}（隨身碟沒有插上，或資料夾被移走、改名了）。")
    path = backup_store(store, folder / backup_name(datetime.datetime.now()))
    try:
        keep_newest_backups(folder, KEPT_BACKUPS)
    except OSError as error:
        raise ActionRefused(
            f"已備份到 {path}，但 {folder} 裡較舊的備份無法刪除（{error.strerror or error}），隨身碟可能會慢慢裝滿。"
        ) from error
    return path


def backup_name(moment: datetime.datetime) -> str:
    return f"{BACKUP_NAME_PREFIX}{moment.strftime(BACKUP_STAMP_FORMAT)}{BACKUP_NAME_SUFFIX}"


def keep_newest_backups(folder: Path, count: int) -> None:
    """Removes all but the newest `count` backups in `folder` named as `backup_name` names them;
    every other file stays. OSError when one cannot be removed."""
    ours = sorted(
        entry.name
        for entry in os.scandir(folder)
        if BACKUP_NAME.fullmatch(entry.name) and entry.is_file(follow_symlinks=False)
    )
    old = ours[: max(len(ours) - count, 0)]
    for name in old:
        (Path(folder) / name).unlink()
    if old:
        sync_folder(Path(folder))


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


def check_integrity(copy: sqlite3.Connection) -> None:
    """Raises DamagedCopy unless SQLite's integrity check finds every page and index sound."""
    findings = copy.execute("PRAGMA integrity_check").fetchall()
    if findings != _SOUND:
        raise DamagedCopy(findings[0][0])


def tells_damage(error: BaseException) -> bool:
    """SQLite's own word that what it read is damaged, while copying or checking."""
    return isinstance(error, sqlite3.Error) and getattr(error, "sqlite_errorname", "").startswith(
        ("SQLITE_CORRUPT", "SQLITE_NOTADB")
    )


def _is_disk_full(error: BaseException, folder: Path) -> bool:
    if isinstance(error, OSError):
        return is_out_of_room(error)
    if not isinstance(error, sqlite3.Error):
        return False
    return getattr(error, "sqlite_errorname", "").startswith("SQLITE_FULL") or no_room_left(folder)

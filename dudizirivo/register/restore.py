"""A backup put in place of the register: only while the program is closed, only a sound register
of ours, an older one only when the shop confirms, and never losing the register it replaces,
which is kept beside it as receipts.db.before-restore-<moment>.

The 收據簿 window's 還原 calls `restore_register` as the command line does, after closing its own
connection to the register (an open one makes the restore refuse, as any other process's does)."""

import contextlib
import datetime
import os
import shutil
import sqlite3
from dataclasses import dataclass
from pathlib import Path

from ..files.atomic_write import sync_file, sync_folder
from ..files.folders import Folders
from ..processes.single_instance import AlreadyRunning, only_instance
from .backup import COMPANION_SUFFIXES, DamagedCopy, check_integrity, names_the_register
from .database import (
    APPLICATION_ID,
    HEADER_BYTES,
    SCHEMA_VERSION,
    StoreError,
    open_database,
    os_store_error,
    store_error,
)
from .store import ReceiptStore, number_order

PROGRAM_RUNNING = "dudizirivo 正在執行中，不能還原收據簿。請先關閉 dudizirivo 再還原。"

RESTORED, NEEDS_CONFIRMATION, REFUSED = "restored", "needs confirmation", "refused"
SET_ASIDE_INFIX = ".before-restore-"
SET_ASIDE_STAMP_FORMAT = "%Y%m%d-%H%M%S"
# How long another process's hold on the register (the 收據簿 window, a command) is waited out.
IN_USE_WAIT_S = 2.0
# Journals whose content belongs to the register beside them, kept with it when SQLite cannot fold
# them in; the -shm file is only an index of the -wal and is made again.
CONTENT_JOURNALS = ("-wal", "-journal")
STALE_COMPANIONS = tuple(suffix for suffix in COMPANION_SUFFIXES if suffix)
# Where every SQLite file's header says what it is.
SQLITE_MAGIC = b"SQLite format 3\0"
USER_VERSION_AT = 60
APPLICATION_ID_AT = 68
UNCHANGED = "目前的收據簿沒有更動。"


@dataclass(frozen=True)
class RestoreResult:
    outcome: str  # RESTORED, NEEDS_CONFIRMATION (call again with confirmed=True) or REFUSED
    message: str  # for the shop
    set_aside: Path | None = None  # where the register that was replaced is kept

    @property
    def restored(self) -> bool:
        return self.outcome == RESTORED


@dataclass(frozen=True)
class Figures:
    receipts: int
    last_number: str | None

    def __str__(self) -> str:
        numbered = f"最後一號 {self.last_number}" if self.last_number else "還沒有號碼"
        return f"{self.receipts} 張收據，{numbered}"

    def behind(self, other: "Figures") -> bool:
        return self.receipts < other.receipts or _number_key(self.last_number) < _number_key(other.last_number)


class _Refused(Exception):
    """The restore is not done; `message` is for the shop, `reason` for the log."""

    def __init__(self, message: str, reason: str):
        super().__init__(message)
        self.message, self.reason = message, reason


def restore_register(folders: Folders, backup: Path, *, confirmed: bool = False, log) -> RestoreResult:
    """Puts the register backed up in `backup` in place of the one in `folders`. Refused while the
    program runs (its one-copy lock is held meanwhile, so it cannot start either), while another
    process has the register open, and for a file that is not a sound register of ours this
    version can read. A backup with fewer receipts or an older last number than the register
    needs `confirmed`. The register replaced is kept aside, its -wal folded in first."""
    backup = Path(backup)
    with contextlib.ExitStack() as held:
        try:
            held.enter_context(only_instance(folders.instance_lock))
        except AlreadyRunning:
            return RestoreResult(REFUSED, PROGRAM_RUNNING)
        except OSError as error:
            return RestoreResult(REFUSED, os_store_error(folders.receipt_store, error).message)
        try:
            return _restore(folders.receipt_store, backup, confirmed, log)
        except _Refused as refusal:
            log.warning("register not restored from %s: %s", backup, refusal.reason)
            return RestoreResult(REFUSED, refusal.message)


def _restore(register: Path, backup: Path, confirmed: bool, log) -> RestoreResult:
    if not backup.is_file():
        raise _Refused(f"找不到備份檔 {backup}。請確認隨身碟已經插上、檔名正確。{UNCHANGED}", "no such file")
    if names_the_register(register, backup):
        raise _Refused(
            f"{backup} 就是目前的收據資料庫（或它旁邊的檔案），不能拿來還原，請選擇備份檔。{UNCHANGED}",
            "it is the register or one of its companion files",
        )
    incoming = register.with_name(f".{register.name}.{os.getpid()}.restoring")
    try:
        with _checked_copy(backup, incoming) as copy:
            restored = _figures(lambda sql: copy.execute(sql).fetchall())
            current = _current_figures(register, log)
            if current is not None and restored.behind(current) and not confirmed:
                return RestoreResult(NEEDS_CONFIRMATION, _older_text(backup, restored, current))
            # One file, as a backup is: a -wal left beside it would not follow it into place.
            copy.execute("PRAGMA journal_mode = DELETE").fetchall()
        sync_file(incoming)
        set_aside = _set_aside(register, log)
        os.replace(incoming, register)
        sync_folder(register.parent)
    except OSError as error:
        raise _Refused(f"無法還原收據簿（{error.strerror or error}）。{UNCHANGED}", repr(error)) from error
    except sqlite3.Error as error:
        raise _Refused(f"{store_error(register, error).message}{UNCHANGED}", repr(error)) from error
    finally:
        _remove_with_companions(incoming)
    log.info(
        "register restored from %s (%d receipts, last number %s); the register it replaced is kept as %s",
        backup,
        restored.receipts,
        restored.last_number,
        set_aside,
    )
    kept = f"原本的收據簿另存為 {set_aside}。" if set_aside else ""
    return RestoreResult(RESTORED, f"已用備份檔 {backup} 還原收據簿（{restored}）。{kept}", set_aside)


@contextlib.contextmanager
def _checked_copy(backup: Path, incoming: Path):
    """A copy of `backup` (with its -wal, if it has one) at `incoming`, opened and upgraded as a
    start opens the register and then checked page by page; the backup itself is only read."""
    _remove_with_companions(incoming)
    try:
        shutil.copyfile(backup, incoming)
        beside = backup.with_name(backup.name + "-wal")
        if beside.is_file():
            shutil.copyfile(beside, incoming.with_name(incoming.name + "-wal"))
    except OSError as error:
        raise _Refused(
            f"無法讀取備份檔 {backup}，或無法在 {incoming.parent} 寫入它的複本"
            f"（{error.strerror or error}）。{UNCHANGED}",
            repr(error),
        ) from error
    try:
        copy = open_database(incoming)
    except StoreError as error:
        raise _Refused(_unusable_text(backup, incoming), error.reason) from error
    try:
        try:
            check_integrity(copy)
        except (DamagedCopy, sqlite3.Error) as error:
            raise _Refused(_unusable_text(backup, incoming), f"integrity_check: {error}") from error
        yield copy
    finally:
        copy.close()


def _figures(rows) -> Figures:
    """How many receipts a register holds and its last number, read with `rows(sql)`."""
    [(receipts,)] = rows("SELECT count(*) FROM jobs")
    found = rows("SELECT number FROM jobs WHERE number IS NOT NULL ORDER BY length(number) DESC, number DESC LIMIT 1")
    return Figures(receipts, found[0][0] if found else None)


def _current_figures(register: Path, log) -> Figures | None:
    """The register's figures; None when there is none or it cannot be read (a damaged one is
    what a restore is for)."""
    if not register.exists():
        return None
    try:
        with ReceiptStore(register) as store:
            return _figures(store.rows)
    except StoreError as error:
        log.warning("the register %s being restored over cannot be read (%s)", register, error.reason)
        return None


def _set_aside(register: Path, log) -> Path | None:
    """Keeps the register under a name of the moment beside it, everything in its -wal folded in,
    and leaves no companion file that the new register would take for its own. Returns that name;
    None when there was no register."""
    aside = register.with_name(f"{register.name}{SET_ASIDE_INFIX}{datetime.datetime.now():{SET_ASIDE_STAMP_FORMAT}}")
    there = register.exists()
    folded = there and _fold_journal(register, log)
    if there:
        try:
            # The same file under a second name: nothing to copy, and no moment without a register.
            os.link(register, aside)
        except FileExistsError:
            raise
        except OSError:
            # A file system without hard links (FAT).
            shutil.copyfile(register, aside)
            sync_file(aside)
    if not folded:
        # Kept under the name SQLite looks for beside the kept register; one without its register
        # (deleted by hand) is kept all the same.
        for suffix in CONTENT_JOURNALS:
            journal = register.with_name(register.name + suffix)
            if journal.is_file() and journal.stat().st_size:
                shutil.copyfile(journal, aside.with_name(aside.name + suffix))
                sync_file(aside.with_name(aside.name + suffix))
                log.warning("%s could not be folded into its register; it is kept as %s%s", journal, aside, suffix)
    sync_folder(register.parent)
    for suffix in STALE_COMPANIONS:
        register.with_name(register.name + suffix).unlink(missing_ok=True)
    return aside if there else None


def _fold_journal(register: Path, log) -> bool:
    """Writes everything in the register's -wal into the register and leaves it one file, as SQLite
    does when the journal mode goes from WAL to DELETE. That needs the only connection: any other
    process holding the register refuses the restore. False when SQLite cannot (a damaged file)."""
    try:
        with contextlib.closing(
            sqlite3.connect(f"{register.resolve().as_uri()}?mode=rw", uri=True, timeout=IN_USE_WAIT_S)
        ) as connection:
            mode = connection.execute("PRAGMA journal_mode = DELETE").fetchone()[0]
    except sqlite3.Error as error:
        if not getattr(error, "sqlite_errorname", "").startswith(("SQLITE_BUSY", "SQLITE_LOCKED")):
            log.warning("the -wal of %s could not be folded in (%s); it is kept beside it", register, error)
            return False
        mode = None
    if mode != "delete":
        raise _Refused(
            f"收據資料庫 {register} 正被另一個程式使用（例如收據簿視窗，或另一個 dudizirivo 指令）。"
            f"請先關閉它，再還原一次。{UNCHANGED}",
            "another process has the register open",
        )
    return True


def _unusable_text(backup: Path, copy: Path) -> str:
    """Why the backup cannot be restored, told by its header: not a database, another program's,
    made by a newer version, or damaged."""
    with open(copy, "rb") as file:
        header = file.read(HEADER_BYTES)
    application_id = int.from_bytes(header[APPLICATION_ID_AT : APPLICATION_ID_AT + 4], "big")
    version = int.from_bytes(header[USER_VERSION_AT : USER_VERSION_AT + 4], "big")
    if not header.startswith(SQLITE_MAGIC):
        why = "它不是資料庫檔案（或已經嚴重損壞），不是 dudizirivo 的收據資料庫備份"
    elif application_id not in (APPLICATION_ID, 0) or (application_id == 0 and version != 1):
        why = "它是其他程式的資料庫，不是 dudizirivo 的收據資料庫備份"
    elif version > SCHEMA_VERSION:
        why = "它是較新版本的 dudizirivo 做的備份，請先更新 dudizirivo 再還原"
    else:
        why = "它已經損壞，沒有通過完整性檢查，請改用另一份備份"
    return f"無法用 {backup} 還原收據簿：{why}。{UNCHANGED}"


def _older_text(backup: Path, restored: Figures, current: Figures) -> str:
    return (
        f"備份檔 {backup} 比目前的收據簿舊：備份檔有 {restored}；目前的收據簿有 {current}。"
        "還原後，備份之後才記進收據簿的收據會從收據簿消失（它們的 PDF 仍在輸出資料夾，目前的收據簿也會另存一份）。"
    )


def _number_key(number: str | None) -> tuple[int, str]:
    return (0, "") if number is None else number_order(number)


def _remove_with_companions(path: Path) -> None:
    for suffix in COMPANION_SUFFIXES:
        # Missing (the usual case), or its folder is unusable, which the caller has reported.
        with contextlib.suppress(OSError):
            path.with_name(path.name + suffix).unlink()

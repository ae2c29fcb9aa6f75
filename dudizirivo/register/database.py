"""Opening receipts.db: created whole or not at all, never replaced, and every way it can be
unusable told to the shop in words that say what to do."""

import contextlib
import errno
import os
import sqlite3
from pathlib import Path

from ..files.atomic_write import sync_folder
from ..files.disk_room import is_out_of_room, no_room_left
from .item_names import item_names_text
from .job_fields import decode_job

# Long enough for the worker, the window and the command line to take turns writing; short
# enough that a stuck process is reported instead of freezing whoever waits for it.
BUSY_TIMEOUT_S = 10.0
SCHEMA_VERSION = 4
# Marks a database as ours in its header ("dudi"), so that another program's SQLite file is told
# apart before anything in it is changed.
APPLICATION_ID = 0x64756469
# Every SQLite database starts with a header of this size; a shorter file is a cut-off one.
HEADER_BYTES = 100

SCHEMA = """
CREATE TABLE jobs (
    id INTEGER PRIMARY KEY,
    state TEXT NOT NULL CHECK (state IN ('pending', 'issued', 'failed', 'void')),
    number TEXT UNIQUE,
    attempts INTEGER NOT NULL DEFAULT 0,
    receipt_date TEXT NOT NULL,
    month TEXT NOT NULL,
    buyer TEXT NOT NULL,
    buyer_tax_id TEXT NOT NULL,
    total,
    pdf TEXT,
    png TEXT,
    warnings TEXT NOT NULL DEFAULT '[]',
    retry_base INTEGER NOT NULL DEFAULT 0,
    void_intent TEXT,
    failure_kind TEXT,
    failure_detail TEXT,
    void_reason TEXT,
    received_at TEXT NOT NULL,
    issued_at TEXT,
    voided_at TEXT,
    item_names TEXT NOT NULL DEFAULT ''
);
CREATE INDEX jobs_newest ON jobs (receipt_date DESC, id DESC);
CREATE INDEX jobs_of_month ON jobs (month, receipt_date DESC, id DESC);
CREATE INDEX jobs_waiting ON jobs (id) WHERE state = 'pending';
CREATE INDEX jobs_being_voided ON jobs (id) WHERE void_intent IS NOT NULL;
CREATE INDEX jobs_by_day ON jobs (receipt_date, state, total);
CREATE TABLE job_bodies (
    job_id INTEGER PRIMARY KEY REFERENCES jobs (id),
    job TEXT NOT NULL,
    seller TEXT
);
CREATE TABLE number_counters (
    roc_year INTEGER PRIMARY KEY,
    last INTEGER NOT NULL
);
CREATE TABLE state_changes (
    job_id INTEGER NOT NULL REFERENCES jobs (id),
    state TEXT NOT NULL,
    at TEXT NOT NULL,
    from_state TEXT,
    attempt INTEGER
);
CREATE INDEX state_changes_of_job ON state_changes (job_id);
CREATE TABLE imported_files (
    name TEXT PRIMARY KEY
);
CREATE TABLE register_state (
    key TEXT PRIMARY KEY,
    value INTEGER NOT NULL
);
"""
# From each earlier version to the next: all the steps a file needs run in one transaction.
UPGRADE_FROM_1 = """
ALTER TABLE jobs ADD COLUMN retry_base INTEGER NOT NULL DEFAULT 0;
ALTER TABLE jobs ADD COLUMN void_intent TEXT;
ALTER TABLE state_changes ADD COLUMN from_state TEXT;
ALTER TABLE state_changes ADD COLUMN attempt INTEGER;
CREATE INDEX jobs_being_voided ON jobs (id) WHERE void_intent IS NOT NULL;
CREATE TABLE register_state (key TEXT PRIMARY KEY, value INTEGER NOT NULL);
"""
UPGRADE_FROM_2 = "ALTER TABLE jobs ADD COLUMN item_names TEXT NOT NULL DEFAULT ''"
# A period's or a day's counts and totals read from this index alone (summary.py), not the rows.
UPGRADE_FROM_3 = "CREATE INDEX IF NOT EXISTS jobs_by_day ON jobs (receipt_date, state, total)"
# The tables that make a file of the first version ours, which carried no application id.
OUR_TABLES = {"jobs", "job_bodies", "number_counters", "state_changes", "imported_files"}
# Reading the last row of each table touches the end of the file, where a cut-off file fails.
_PROBES = [f"SELECT max(rowid) FROM {table}" for table in ("jobs", "job_bodies", "number_counters", "state_changes")]


class StoreError(Exception):
    """receipts.db cannot be used; `message` tells the shop what to do, `reason` is for the log."""

    def __init__(self, message: str, reason: str):
        super().__init__(message)
        self.message, self.reason = message, reason


def open_database(path: Path, busy_timeout_s: float = BUSY_TIMEOUT_S) -> sqlite3.Connection:
    """A connection in autocommit mode (transactions are begun explicitly) with WAL and full
    sync; creates the database when there is none."""
    try:
        size = path.stat().st_size
    except FileNotFoundError:
        size = None
    except OSError as error:
        raise os_store_error(path, error) from error
    if size is None:
        _create(path)
    elif size < HEADER_BYTES:
        raise damaged(path, f"{size} bytes, shorter than a database header")
    try:
        # mode=rw never creates a file: one deleted at this moment is reported, not replaced.
        connection = sqlite3.connect(
            f"{path.resolve().as_uri()}?mode=rw",
            uri=True,
            timeout=busy_timeout_s,
            isolation_level=None,
            check_same_thread=False,
        )
    except sqlite3.Error as error:
        raise store_error(path, error) from error
    try:
        # Asked before the journal mode is set: switching another program's file to WAL would
        # already change it.
        version = _version_if_ours(connection, path)
        _configure(connection)
        if version < SCHEMA_VERSION:
            _upgrade(connection)
        for probe in _PROBES:
            connection.execute(probe).fetchall()
    except BaseException as error:
        connection.close()
        if isinstance(error, sqlite3.Error):
            raise store_error(path, error) from error
        raise
    return connection


def check_sound(connection: sqlite3.Connection, path: Path) -> None:
    """Reads every page of the register once; StoreError with the damage message when one is bad.
    SQLite itself finds a bad page only when a query happens to read it, which may be long after
    receipts were issued into the damaged file."""
    try:
        found = [row[0] for row in connection.execute("PRAGMA quick_check(5)")]
    except sqlite3.Error as error:
        raise store_error(path, error) from error
    if found != ["ok"]:
        raise damaged(path, "quick_check: " + "; ".join(map(str, found)))


def _version_if_ours(connection: sqlite3.Connection, path: Path) -> int:
    """The schema version of our register; StoreError for a file that is not ours or is newer."""
    application_id = connection.execute("PRAGMA application_id").fetchone()[0]
    version = connection.execute("PRAGMA user_version").fetchone()[0]
    if application_id != APPLICATION_ID:
        tables = {name for (name,) in connection.execute("SELECT name FROM sqlite_schema WHERE type = 'table'")}
        if application_id != 0 or version != 1 or not OUR_TABLES <= tables:
            raise StoreError(
                f"檔案 {path} 不是 dudizirivo 的收據資料庫（可能是其他程式的資料庫）。dudizirivo 沒有更動它。"
                "請把它移到別的地方保存，再重新開啟 dudizirivo，程式會建立新的收據資料庫；"
                "如果您的收據資料庫被換掉了，請用備份檔放回這個位置。",
                f"not our register: application_id {application_id:#x}, user_version {version}, "
                f"tables {sorted(tables)}",
            )
    if version > SCHEMA_VERSION:
        raise StoreError(
            f"收據資料庫 {path} 是較新版本的 dudizirivo 建立的，請先更新 dudizirivo 再開啟。",
            f"schema version {version} is newer than {SCHEMA_VERSION}",
        )
    return version


def _upgrade(connection: sqlite3.Connection) -> None:
    connection.execute("BEGIN IMMEDIATE")
    try:
        # Another process may have upgraded it while this one waited for the write lock.
        version = connection.execute("PRAGMA user_version").fetchone()[0]
        if version < 2:
            for statement in filter(str.strip, UPGRADE_FROM_1.split(";")):
                connection.execute(statement)
        if version < 3:
            connection.execute(UPGRADE_FROM_2)
            _fill_item_names(connection)
        if version < 4:
            connection.execute(UPGRADE_FROM_3)
        if version < SCHEMA_VERSION:
            connection.execute(f"PRAGMA application_id = {APPLICATION_ID}")
            connection.execute(f"PRAGMA user_version = {SCHEMA_VERSION}")
        connection.execute("COMMIT")
    except BaseException:
        if connection.in_transaction:
            connection.execute("ROLLBACK")
        raise


def _fill_item_names(connection: sqlite3.Connection) -> None:
    """Gives every job recorded before the item names were kept its names, read from its job."""
    bodies = connection.execute("SELECT job_id, job FROM job_bodies")
    connection.executemany(
        "UPDATE jobs SET item_names = ? WHERE id = ?",
        ((item_names_text(decode_job(body)), job_id) for job_id, body in bodies),
    )


def store_error(path: Path, error: sqlite3.Error) -> StoreError:
    """The shop's message for an SQLite error on receipts.db."""
    name = getattr(error, "sqlite_errorname", "")
    reason = f"{name or type(error).__name__}: {error}"
    if name.startswith("SQLITE_FULL") or no_room_left(path.parent):
        return disk_full(path, reason)
    if name.startswith("SQLITE_READONLY"):
        return StoreError(
            f"收據資料庫 {path} 無法寫入（檔案或磁碟是唯讀的）。請確認檔案可以寫入、隨身碟沒有鎖住防寫，然後再試一次。",
            reason,
        )
    if name.startswith(("SQLITE_BUSY", "SQLITE_LOCKED")):
        return StoreError(
            f"收據資料庫 {path} 正被另一個程式鎖住。請關閉其他正在使用它的程式（例如另一個 dudizirivo "
            "或資料庫工具）後再試一次；如果仍然鎖住，請重新開機。",
            reason,
        )
    if name.startswith(("SQLITE_CORRUPT", "SQLITE_NOTADB")):
        return damaged(path, reason)
    return StoreError(
        f"無法使用收據資料庫 {path}（{error}）。請確認檔案所在的資料夾存在而且可以寫入，然後再試一次。", reason
    )


def disk_full(path: Path, reason: str) -> StoreError:
    return StoreError(f"磁碟已滿，無法寫入收據資料庫 {path}。請清出磁碟空間後再試一次。", reason)


def os_store_error(path: Path, error: OSError) -> StoreError:
    """The shop's message for a file-system error around receipts.db (its folder, its lock files)."""
    reason = f"{path}: {error!r}"
    if is_out_of_room(error) or no_room_left(path.parent):
        return disk_full(path, reason)
    if error.errno in (errno.EROFS, errno.EACCES, errno.EPERM):
        return StoreError(
            f"收據資料庫所在的資料夾 {path.parent} 無法寫入（唯讀的磁碟、鎖住防寫的隨身碟，或沒有權限）。"
            "請讓它可以寫入，然後再試一次。",
            reason,
        )
    return StoreError(
        f"無法使用收據資料庫所在的資料夾 {path.parent}（{error.strerror or error}）。"
        "請確認它是一個資料夾、存在而且可以寫入，然後再試一次。",
        reason,
    )


def damaged(path: Path, reason: str) -> StoreError:
    return StoreError(
        f"收據資料庫 {path} 已損壞，無法讀取。請先關閉 dudizirivo，再從備份還原：在「收據簿」按「還原」，"
        "或執行 dudizirivo receipts restore 備份檔。還原時損壞的檔案會改名保留在原資料夾，請交給技術人員；"
        "dudizirivo 不會刪除它。",
        reason,
    )


def _configure(connection: sqlite3.Connection) -> None:
    connection.execute("PRAGMA journal_mode = WAL").fetchall()
    connection.execute("PRAGMA synchronous = FULL")
    connection.execute("PRAGMA foreign_keys = ON")


def _create(path: Path) -> None:
    """Makes the database under a name of its own and links it into place, so that receipts.db is
    whole whenever it exists: an empty file there would restart the receipt numbers."""
    path.parent.mkdir(parents=True, exist_ok=True)
    fresh = path.with_name(f".{path.name}.{os.getpid()}.new")
    _remove_database_files(fresh)  # left by a process of the same id that died creating it
    try:
        connection = sqlite3.connect(fresh, isolation_level=None)
        try:
            _configure(connection)
            connection.executescript(
                f"BEGIN; {SCHEMA} PRAGMA application_id = {APPLICATION_ID}; "
                f"PRAGMA user_version = {SCHEMA_VERSION}; COMMIT;"
            )
        finally:
            connection.close()
        _put_in_place_unless_there(fresh, path)
        sync_folder(path.parent)
    except sqlite3.Error as error:
        raise store_error(path, error) from error
    except OSError as error:
        raise os_store_error(path, error) from error
    finally:
        _remove_database_files(fresh)


def _put_in_place_unless_there(fresh: Path, path: Path) -> None:
    """Gives `fresh` the name `path` unless a file has it: another process that created the
    register first wins, and its receipts are kept."""
    try:
        os.link(fresh, path)
    except FileExistsError:
        return
    except OSError:
        # A file system without hard links (FAT). Windows' rename never replaces a file; a POSIX
        # one would, so there the error stands.
        if os.name != "nt":
            raise
        try:
            os.rename(fresh, path)
        except FileExistsError:
            return


def _remove_database_files(path: Path) -> None:
    for name in (path, path.with_name(path.name + "-wal"), path.with_name(path.name + "-shm")):
        # Missing (the usual case), or its folder is unusable, which the caller reports.
        with contextlib.suppress(OSError):
            name.unlink()

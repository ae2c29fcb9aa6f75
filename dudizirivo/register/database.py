"""Opening receipts.db: created whole or not at all, never replaced, and every way it can be
unusable told to the shop in words that say what to do."""

import contextlib
import os
import sqlite3
from pathlib import Path

from ..atomic_write import sync_folder

# Long enough for the worker, the window and the command line to take turns writing; short
# enough that a stuck process is reported instead of freezing whoever waits for it.
BUSY_TIMEOUT_S = 10.0
SCHEMA_VERSION = 1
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
    failure_kind TEXT,
    failure_detail TEXT,
    void_reason TEXT,
    received_at TEXT NOT NULL,
    issued_at TEXT,
    voided_at TEXT
);
CREATE INDEX jobs_newest ON jobs (receipt_date DESC, id DESC);
CREATE INDEX jobs_of_month ON jobs (month, receipt_date DESC, id DESC);
CREATE INDEX jobs_waiting ON jobs (id) WHERE state = 'pending';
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
    at TEXT NOT NULL
);
CREATE INDEX state_changes_of_job ON state_changes (job_id);
CREATE TABLE imported_files (
    name TEXT PRIMARY KEY
);
"""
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
    if not path.exists():
        _create(path)
    elif path.stat().st_size < HEADER_BYTES:
        raise damaged(path, f"{path.stat().st_size} bytes, shorter than a database header")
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
        _configure(connection)
        version = connection.execute("PRAGMA user_version").fetchone()[0]
        if version > SCHEMA_VERSION:
            raise StoreError(
                f"收據資料庫 {path} 是較新版本的 dudizirivo 建立的，請先更新 dudizirivo 再開啟。",
                f"schema version {version} is newer than {SCHEMA_VERSION}",
            )
        for probe in _PROBES:
            connection.execute(probe).fetchall()
    except BaseException as error:
        connection.close()
        if isinstance(error, sqlite3.Error):
            raise store_error(path, error) from error
        raise
    return connection


def store_error(path: Path, error: sqlite3.Error) -> StoreError:
    """The shop's message for an SQLite error on receipts.db."""
    name = getattr(error, "sqlite_errorname", "")
    reason = f"{name or type(error).__name__}: {error}"
    if name.startswith(("SQLITE_BUSY", "SQLITE_LOCKED")):
        return StoreError(
            f"收據資料庫 {path} 正被另一個程式鎖住。請關閉其他正在使用它的程式（例如另一個 dudizirivo "
            "或資料庫工具）後再試一次；如果仍然鎖住，請重新開機。",
            reason,
        )
    if name.startswith(("SQLITE_CORRUPT", "SQLITE_NOTADB")):
        return damaged(path, reason)
    if name.startswith("SQLITE_FULL"):
        return StoreError(f"磁碟已滿，無法寫入收據資料庫 {path}。請清出磁碟空間後再試一次。", reason)
    return StoreError(
        f"無法使用收據資料庫 {path}（{error}）。請確認檔案所在的資料夾存在而且可以寫入，然後再試一次。", reason
    )


def damaged(path: Path, reason: str) -> StoreError:
    return StoreError(
        f"收據資料庫 {path} 已損壞，無法讀取。請先關閉 dudizirivo，再用備份檔（dudizirivo receipts backup "
        "做的備份）取代這個檔案；損壞的檔案請另存一份交給技術人員。dudizirivo 不會更動或刪除它。",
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
            connection.executescript(f"BEGIN; {SCHEMA} PRAGMA user_version = {SCHEMA_VERSION}; COMMIT;")
        finally:
            connection.close()
        _put_in_place_unless_there(fresh, path)
        sync_folder(path.parent)
    except sqlite3.Error as error:
        raise store_error(path, error) from error
    except OSError as error:
        raise StoreError(
            f"無法建立收據資料庫 {path}（{error.strerror or error}）。請確認資料夾可以寫入而且磁碟還有空間。",
            f"creating {path}: {error}",
        ) from error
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
        with contextlib.suppress(FileNotFoundError):
            name.unlink()

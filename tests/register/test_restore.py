"""`dudizirivo receipts backup --to FOLDER` and `dudizirivo receipts restore`, run as processes on real
registers: a restore is refused while the program runs, while another process holds the register,
for a file that is not a sound register of ours and, without --force, for an older backup; a done
one keeps the register it replaced, with what its -wal held."""

import contextlib
import re
import sqlite3
import subprocess
import sys
from pathlib import Path

import pytest

from dudizirivo.processes.single_instance import only_instance
from dudizirivo.register.database import SCHEMA_VERSION
from dudizirivo.register.journal import format_number, insert_job
from dudizirivo.register.records import ISSUED
from dudizirivo.register.store import ReceiptStore
from tests.faults.damaged_pages import garble_a_page_of
from tests.host.jobs import make_job
from tests.support.running_host import REPOSITORY

from . import dies_holding_the_register
from .command_line_run import run_receipts

FOLDER_BACKUP = re.compile(r"收據簿-\d{8}-\d{6}\.db")
# Enough receipts that a page in the middle of the jobs table can be garbled.
RECEIPTS = 300
# The register's first page, which holds the file's header.
PAGE = 4096


def add_receipts(path, count: int) -> None:
    with ReceiptStore(path) as store, store.transaction() as database:
        for sequence in range(1, count + 1):
            job = make_job(f"客戶{sequence}", "/收據")
            insert_job(database, job, state=ISSUED, number=format_number(115, sequence))


def figures(path) -> tuple[int, str]:
    with contextlib.closing(sqlite3.connect(f"{path.resolve().as_uri()}?mode=ro", uri=True)) as register:
        return register.execute("SELECT count(*), max(number) FROM jobs").fetchone()


def backed_up(folders, usb) -> Path:
    made = run_receipts(folders, "backup", "--to", usb)
    assert made.returncode == 0, made.stderr
    [backup] = usb.iterdir()
    return backup


@pytest.fixture
def usb(tmp_path):
    folder = tmp_path / "隨身碟"
    folder.mkdir()
    return folder


def test_a_backup_into_a_folder_is_named_by_its_moment_and_checked(folders, usb):
    add_receipts(folders.receipt_store, 3)

    made = run_receipts(folders, "backup", "--to", usb)

    assert made.returncode == 0, made.stderr
    [backup] = usb.iterdir()
    assert FOLDER_BACKUP.fullmatch(backup.name) and f"已備份到 {backup}" in made.stdout
    assert figures(backup) == (3, "115-000003")
    with contextlib.closing(sqlite3.connect(backup)) as copy:
        assert copy.execute("PRAGMA integrity_check").fetchall() == [("ok",)]


def test_an_older_backup_needs_force_and_the_replaced_register_keeps_what_its_wal_held(folders, usb):
    add_receipts(folders.receipt_store, 5)
    backup = backed_up(folders, usb)
    # Receipts written after the backup by a process that died holding the register: they are in
    # its -wal file only, which no one has folded into the register yet.
    subprocess.run(
        [sys.executable, "-m", dies_holding_the_register.__name__, str(folders.receipt_store), "6", "3"],
        cwd=REPOSITORY,
        check=True,
    )
    assert folders.receipt_store.with_name("receipts.db-wal").stat().st_size > 0

    refused = run_receipts(folders, "restore", backup)

    assert refused.returncode == 1
    assert "5 張收據，最後一號 115-000005" in refused.stderr and "8 張收據，最後一號 115-000008" in refused.stderr
    assert "--force" in refused.stderr and figures(folders.receipt_store) == (8, "115-000008")

    restored = run_receipts(folders, "restore", backup, "--force")

    assert restored.returncode == 0, restored.stderr
    assert figures(folders.receipt_store) == (5, "115-000005")
    [kept] = folders.data.glob("receipts.db.before-restore-*")
    assert re.fullmatch(r"receipts\.db\.before-restore-\d{8}-\d{6}", kept.name) and str(kept) in restored.stdout
    # No -wal or -shm of the old register is left, and the kept one has none: its -wal is folded in.
    assert sorted(path.name for path in folders.data.iterdir()) == ["instance.lock", "receipts.db", kept.name]
    assert figures(kept) == (8, "115-000008")
    with ReceiptStore(folders.receipt_store) as store:
        store.check_sound()


def another_programs_database(path) -> None:
    with contextlib.closing(sqlite3.connect(path)) as database:
        database.executescript("CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('王小明');")


def a_damaged_backup(path) -> None:
    add_receipts(path, RECEIPTS)
    with contextlib.closing(sqlite3.connect(path)) as database:
        database.execute("PRAGMA journal_mode = DELETE").fetchall()
    garble_a_page_of(path, "jobs")


def a_newer_versions_backup(path) -> None:
    add_receipts(path, 1)
    with contextlib.closing(sqlite3.connect(path)) as database:
        database.execute(f"PRAGMA user_version = {SCHEMA_VERSION + 1}")


def not_a_database(path) -> None:
    path.write_text("客戶名單\n王小明\n", encoding="utf-8")


@pytest.mark.parametrize(
    "make, told",
    [
        (another_programs_database, "其他程式的資料庫"),
        (a_damaged_backup, "損壞"),
        (a_newer_versions_backup, "較新版本"),
        (not_a_database, "不是資料庫檔案"),
    ],
    ids=lambda value: getattr(value, "__name__", None),
)
def test_a_file_that_is_not_a_sound_register_of_ours_is_refused_and_nothing_changes(folders, usb, make, told):
    add_receipts(folders.receipt_store, 2)
    before = folders.receipt_store.read_bytes()
    backup = usb / "備份.db"
    make(backup)
    offered = backup.read_bytes()

    refused = run_receipts(folders, "restore", backup, "--force")

    assert refused.returncode == 1, refused.stdout
    assert told in refused.stderr and "目前的收據簿沒有更動" in refused.stderr
    assert folders.receipt_store.read_bytes() == before and backup.read_bytes() == offered
    assert sorted(path.name for path in folders.data.iterdir()) == ["instance.lock", "receipts.db"]


def test_a_restore_is_refused_while_the_program_runs_or_another_process_holds_the_register(folders, usb):
    add_receipts(folders.receipt_store, 2)
    backup = backed_up(folders, usb)

    with only_instance(folders.instance_lock):
        while_running = run_receipts(folders, "restore", backup)
    with ReceiptStore(folders.receipt_store) as window_of_the_register:
        window_of_the_register.count_receipts()
        while_held = run_receipts(folders, "restore", backup)

    assert (while_running.returncode, while_held.returncode) == (1, 1)
    assert "正在執行中" in while_running.stderr and "請先關閉 dudizirivo" in while_running.stderr
    assert "正被另一個程式使用" in while_held.stderr
    assert not list(folders.data.glob("*before-restore*")) and not list(folders.data.glob(".*restoring*"))


def test_a_backup_is_restored_where_there_is_no_register_yet_and_a_missing_file_is_usage_or_refusal(
    folders, usb, tmp_path
):
    add_receipts(folders.receipt_store, 4)
    backup = backed_up(folders, usb)
    folders.receipt_store.rename(tmp_path / "elsewhere.db")

    restored = run_receipts(folders, "restore", backup)
    missing = run_receipts(folders, "restore", usb / "沒有這個檔案.db")
    no_file = run_receipts(folders, "restore")

    assert restored.returncode == 0, restored.stderr
    assert figures(folders.receipt_store) == (4, "115-000004") and "另存" not in restored.stdout
    assert missing.returncode == 1 and "找不到備份檔" in missing.stderr
    assert no_file.returncode == 2


def test_a_damaged_register_is_replaced_by_its_backup_and_kept_as_it_was(folders, usb):
    add_receipts(folders.receipt_store, RECEIPTS)
    backup = backed_up(folders, usb)
    garble_a_page_of(folders.receipt_store, "jobs")
    damaged = folders.receipt_store.read_bytes()

    restored = run_receipts(folders, "restore", backup)

    assert restored.returncode == 0, restored.stderr
    [kept] = folders.data.glob("receipts.db.before-restore-*")
    # Page for page as it was; only the header's journal mode tells that its -wal was folded in.
    assert kept.stat().st_size == len(damaged) and kept.read_bytes()[PAGE:] == damaged[PAGE:]
    with ReceiptStore(folders.receipt_store) as store:
        store.check_sound()
        assert store.count_receipts() == RECEIPTS

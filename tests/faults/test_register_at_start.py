"""A register that cannot keep receipts stops the start before the window opens, with a message in
the shop's words and no traceback, and is left exactly as it was: damaged, another program's file,
a data folder that is a file or read-only, a full disk."""

import sqlite3
import subprocess
import sys

import pytest

from dudizirivo.register.store import ReceiptStore
from tests.faults.damaged_pages import garble_a_page_of
from tests.faults.tmpfs import mounted_tmpfs
from tests.register.issued import Issuer
from tests.support.running_host import REPOSITORY, host_environment, run_host


def with_receipts(folders, tmp_path, count=300):
    with ReceiptStore(folders.receipt_store) as store:
        issue = Issuer(store, tmp_path / "out")
        for index in range(count):
            issue(f"客戶{index}")


def damaged_page(folders, tmp_path, _tmpfs):
    with_receipts(folders, tmp_path)
    garble_a_page_of(folders.receipt_store, "jobs_newest")


def another_programs_database(folders, _tmp_path, _tmpfs):
    with sqlite3.connect(folders.receipt_store) as other:
        other.execute("CREATE TABLE jobs (id INTEGER PRIMARY KEY, title TEXT)")
        other.execute("INSERT INTO jobs (title) VALUES ('排班表')")
    other.close()


def data_folder_is_a_file(folders, _tmp_path, _tmpfs):
    folders.data.write_text("not a folder")


def read_only_register(folders, tmp_path, tmpfs):
    with_receipts(folders, tmp_path, 3)
    tmpfs.set_read_only(True)


def read_only_register_file(folders, tmp_path, _tmpfs):
    with_receipts(folders, tmp_path, 3)
    register = str(folders.receipt_store)
    subprocess.run(["mount", "--bind", register, register], check=True)
    subprocess.run(["mount", "-o", "remount,ro,bind", register], check=True)


def full_disk_with_a_register(folders, tmp_path, tmpfs):
    with_receipts(folders, tmp_path, 3)
    tmpfs.fill()


def full_disk_without_a_register(folders, _tmp_path, tmpfs):
    tmpfs.fill()


CASES = [
    (damaged_page, "已損壞"),
    (another_programs_database, "不是 dudizirivo 的收據資料庫"),
    (data_folder_is_a_file, "請確認它是一個資料夾"),
    (read_only_register, "無法寫入"),
    (read_only_register_file, "無法寫入"),
    (full_disk_with_a_register, "磁碟已滿"),
    (full_disk_without_a_register, "磁碟已滿"),
]


@pytest.fixture
def data_on_tmpfs(folders):
    with mounted_tmpfs(folders.data.parent / "disk", "16m") as tmpfs:
        yield tmpfs


@pytest.mark.parametrize("spoil, message", CASES, ids=[spoil.__name__ for spoil, _ in CASES])
def test_the_start_stops_with_the_shops_message_and_leaves_the_register_alone(
    folders, tmp_path, data_on_tmpfs, spoil, message
):
    folders = type(folders)(data=data_on_tmpfs.path / "data", config=folders.config, log=folders.log)
    if spoil not in (data_folder_is_a_file,):
        folders.data.mkdir(parents=True, exist_ok=True)
    else:
        folders.data.parent.mkdir(parents=True, exist_ok=True)
    spoil(folders, tmp_path, data_on_tmpfs)
    before = snapshot(folders.data)

    # No screen: the message goes to standard error instead of a message box.
    started = run_host(host_environment(folders, tmp_path / "out", jobs=1) | {"DISPLAY": ""})

    assert started.returncode == 1
    assert message in started.stderr and "Traceback" not in started.stderr, started.stderr
    assert snapshot(folders.data) == before
    listed = subprocess.run(
        [sys.executable, "-m", "dudizirivo", "receipts", "list"],
        cwd=REPOSITORY,
        env=host_environment(folders) | {"DISPLAY": ""},
        capture_output=True,
        text=True,
    )
    assert "Traceback" not in listed.stderr, listed.stderr
    assert snapshot(folders.data) == before


def snapshot(data) -> dict:
    """Every file of the data folder with its bytes, but for the lock files the start takes, SQLite's
    shared-memory index (a cache of the log) and an empty log."""
    if not data.is_dir():
        return {data.name: data.read_bytes()}
    files = {path.name: path.read_bytes() for path in sorted(data.iterdir()) if not path.name.endswith(".lock")}
    files.pop("receipts.db-shm", None)
    if not files.get("receipts.db-wal", b"x"):
        files.pop("receipts.db-wal")
    return files

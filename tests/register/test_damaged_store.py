"""A receipts.db that cannot be used is told to the shop with the file's name and what to do, and is
never replaced, overwritten or deleted."""

import subprocess
import sys
import textwrap

import pytest

from dudizirivo.register.store import ReceiptStore, StoreError


def truncated(path):
    data = path.read_bytes()
    path.write_bytes(data[: len(data) // 2])


def cut_inside_the_header(path):
    path.write_bytes(path.read_bytes()[:50])


def not_a_database(path):
    path.write_bytes("這不是資料庫，是一封信。".encode() * 400)


def emptied(path):
    path.write_bytes(b"")


@pytest.mark.parametrize("damage", [truncated, cut_inside_the_header, not_a_database, emptied])
def test_a_damaged_file_is_reported_and_left_as_it_is(folders, issue, store, damage):
    for index in range(60):
        issue(f"客戶{index}")
    store.close()
    damage(folders.receipt_store)
    before = folders.receipt_store.read_bytes()

    with pytest.raises(StoreError) as refused:
        ReceiptStore(folders.receipt_store)

    assert str(folders.receipt_store) in refused.value.message
    assert "已損壞" in refused.value.message and "備份" in refused.value.message
    assert folders.receipt_store.read_bytes() == before


HOLD_THE_LOCK = """
import sqlite3, sys
connection = sqlite3.connect(sys.argv[1], isolation_level=None)
connection.execute("PRAGMA locking_mode = EXCLUSIVE")
connection.execute("BEGIN EXCLUSIVE")
print("locked", flush=True)
sys.stdin.read()
"""


def test_a_file_locked_by_a_stuck_process_names_the_file_and_asks_to_close_the_other_program(folders, store):
    store.close()
    stuck = subprocess.Popen(
        [sys.executable, "-c", textwrap.dedent(HOLD_THE_LOCK), str(folders.receipt_store)],
        stdin=subprocess.PIPE,
        stdout=subprocess.PIPE,
        text=True,
    )
    try:
        assert stuck.stdout.readline() == "locked\n"
        with pytest.raises(StoreError) as refused:
            ReceiptStore(folders.receipt_store, busy_timeout_s=0.2)
    finally:
        stuck.communicate("", timeout=10)

    assert str(folders.receipt_store) in refused.value.message and "關閉" in refused.value.message
    with ReceiptStore(folders.receipt_store) as reopened:
        assert reopened.count_receipts() == 0, "usable again once the other program let go"

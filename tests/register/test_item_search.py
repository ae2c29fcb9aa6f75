"""A search finds receipts by their items' names too, from a column the register fills as it records
each job; a register of schema version 2 gets the column, with the names of every job it holds, in
one transaction at its first opening. And the total of the issued receipts a search or month finds."""

import sqlite3
from pathlib import Path

import pytest

from dudizirivo.register.database import SCHEMA_VERSION
from dudizirivo.register.journal import Journal
from dudizirivo.register.records import Failure
from dudizirivo.register.store import ReceiptStore, StoreError
from tests.host.jobs import make_job

VERSION_2_DUMP = Path(__file__).with_name("version2_register.sql")
OUR_APPLICATION_ID = 0x64756469


def _names(store, search):
    return [receipt.buyer for receipt in store.list_receipts(search=search)]


def test_a_search_finds_a_part_of_any_items_name_and_nothing_across_two_names(store, issue):
    issue("小明", quantities=(1, 1))
    journal = Journal(store)
    job_id = journal.add(make_job("阿華", "/收據", quantities=(1, 1)) | {"品名": ["紅茶", "綠茶拿鐵"]})
    journal.fail(job_id, 0, Failure("disk_full", ""))
    journal.add(make_job("大雄", "/收據") | {"品名": ["100%_果汁"]})

    assert _names(store, "綠茶") == ["阿華"]
    assert _names(store, "品項1") == ["小明"]
    assert _names(store, "%_") == ["大雄"]
    assert _names(store, "茶綠") == []
    assert store.count_receipts(search="茶") == len(store.matches(search="茶").ids) == 1


def test_the_total_counts_the_issued_receipts_a_month_or_search_finds(store, issue):
    issue("小明", quantities=(2,), unit_prices=(650,))
    issue("小華", quantities=(1,), unit_prices=(10**30,), date=(2026, 4, 1))
    voided = issue("小美", quantities=(1,), unit_prices=(999,))
    journal = Journal(store)
    journal.begin_void(voided, "開錯了")
    journal.void(voided)
    failed = journal.add(make_job("小明", "/收據"))
    journal.fail(failed, 0, Failure("no_font", ""))
    journal.add(make_job("小明", "/收據"))

    assert store.issued_total() == (2, 1300 + 10**30)
    assert store.issued_total(search="小明") == (1, 1300)
    assert store.issued_total(search="沒有") == (0, 0)
    [april] = [month for month in store.months() if month.month == 4]
    assert store.issued_total(month=april) == (1, 10**30)
    for search in ("小明", "小", "沒有"):
        found = store.matches(search=search)
        assert (found.issued, found.issued_total) == store.issued_total(search=search)
        assert len(found.ids) == store.count_receipts(search=search)


def test_totals_past_64_bits_and_below_zero_add_up_exactly(store, issue):
    # Each fits in 64 bits, their sum does not; a discount row makes one total negative.
    for price in (2**62, 2**62, 2**63 - 1):
        issue("大戶", quantities=(1,), unit_prices=(price,))
    issue("退款", quantities=(1, 1), unit_prices=(100, -250))

    assert store.issued_total() == (4, 2**62 + 2**62 + 2**63 - 1 - 150)
    assert store.matches().issued_total == store.issued_total()[1]


def _version_2_register(path: Path) -> None:
    with sqlite3.connect(path) as database:
        database.executescript(VERSION_2_DUMP.read_text(encoding="utf-8"))
        database.execute(f"PRAGMA application_id = {OUR_APPLICATION_ID}")
        database.execute("PRAGMA user_version = 2")
    database.close()


def _contents(path: Path) -> tuple[int, list[str]]:
    database = sqlite3.connect(path)
    try:
        return database.execute("PRAGMA user_version").fetchone()[0], list(database.iterdump())
    finally:
        database.close()


def _columns(path: Path, table: str) -> list[tuple]:
    database = sqlite3.connect(path)
    try:
        return database.execute(f"PRAGMA table_info({table})").fetchall()
    finally:
        database.close()


def test_a_version_2_register_gets_the_item_names_of_every_job_it_holds(tmp_path):
    path = tmp_path / "receipts.db"
    _version_2_register(path)
    before = sqlite3.connect(path).execute("SELECT * FROM jobs ORDER BY id").fetchall()

    with ReceiptStore(path) as store:
        found = {text: _names(store, text) for text in ("紅茶", "影印", "鳳梨酥", "麵包", "品項0", "不是清單")}
        after = store.rows("SELECT * FROM jobs ORDER BY id")

    assert found == {
        "紅茶": ["陳美麗", "王小明企業社"],  # 紅茶拿鐵 and 紅茶
        "影印": ["大同股份有限公司"],  # void
        "鳳梨酥": ["吳家"],  # beside a name that is a number
        "麵包": ["古早商行"],  # failed without a number
        "品項0": ["張家"],  # pending
        "不是清單": [],  # names that are no list have none
    }
    assert [row[:-1] for row in after] == before, "every other column as it was"
    assert _contents(path)[0] == SCHEMA_VERSION
    fresh = tmp_path / "fresh.db"
    ReceiptStore(fresh).close()
    assert _columns(path, "jobs") == _columns(fresh, "jobs")


def test_an_upgrade_that_fails_part_way_leaves_the_version_2_register_as_it_was(tmp_path):
    path = tmp_path / "receipts.db"
    _version_2_register(path)
    # Filling the names in is refused after the column was added: the whole upgrade must go back.
    with sqlite3.connect(path) as database:
        database.execute(
            "CREATE TRIGGER refuse_names BEFORE UPDATE OF item_names ON jobs BEGIN SELECT RAISE(ABORT, 'no'); END"
        )
    database.close()
    before = _contents(path)

    with pytest.raises(StoreError):
        ReceiptStore(path)

    assert _contents(path) == before
    assert "item_names" not in [column[1] for column in _columns(path, "jobs")]

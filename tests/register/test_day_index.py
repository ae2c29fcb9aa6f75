"""A register of schema version 3 gets the index the summary counts from at its first opening, in
the one upgrade transaction, and reads the same as before."""

import sqlite3

from dudizirivo.register.database import SCHEMA_VERSION
from dudizirivo.register.months import Month
from dudizirivo.register.periods import Period
from dudizirivo.register.store import ReceiptStore
from dudizirivo.register.summary import DAY_COUNTS_QUERY, period_summary

from .every_status import december


def test_a_version_3_register_gets_the_day_index_and_keeps_every_row(folders, store, issue, tmp_path):
    december(store, issue, tmp_path / "收據")
    store.close()
    fresh_schema = _schema(folders.receipt_store)
    # Version 3 is today's tables without the index.
    with sqlite3.connect(folders.receipt_store) as database:
        database.execute("DROP INDEX jobs_by_day")
        database.execute("PRAGMA user_version = 3")
    database.close()
    before = _rows(folders.receipt_store)

    with ReceiptStore(folders.receipt_store) as upgraded:
        found = period_summary(upgraded, Period.of_month(Month(2026, 12)))
        plan = upgraded.rows(f"EXPLAIN QUERY PLAN {DAY_COUNTS_QUERY}", ("2026-12-01", "2026-12-31"))

    assert (found.count, found.total) == (7, 1720)
    assert [step[-1] for step in plan] == [
        "SEARCH jobs USING COVERING INDEX jobs_by_day (receipt_date>? AND receipt_date<?)"
    ], "counted from the index alone, in its order"
    assert _schema(folders.receipt_store) == fresh_schema and SCHEMA_VERSION == 4
    assert _rows(folders.receipt_store) == before


def _schema(path) -> tuple[int, list]:
    database = sqlite3.connect(path)
    try:
        version = database.execute("PRAGMA user_version").fetchone()[0]
        return version, database.execute("SELECT type, name, sql FROM sqlite_schema ORDER BY name").fetchall()
    finally:
        database.close()


def _rows(path) -> list:
    database = sqlite3.connect(path)
    try:
        return database.execute("SELECT * FROM jobs ORDER BY id").fetchall()
    finally:
        database.close()

"""receipts.db, the register of every receipt job: what the window, the command line and the host
read from it. How jobs change state is in journal.py."""

import contextlib
import functools
import json
import sqlite3
import threading
from dataclasses import dataclass
from pathlib import Path

from .database import BUSY_TIMEOUT_S, StoreError, check_sound, open_database, store_error
from .exact_sums import EXACT_SUM_COLUMNS, exact_total
from .job_fields import decode_job, exempt_stamp_of, item_count_of, items_of, receipt_date_of
from .months import Month
from .records import ISSUED, Failure, Outcome, ReceiptRecord, ReceiptSummary
from .whole_numbers import from_column

__all__ = ["ReceiptStore", "StoreError"]

# The column of each field of ReceiptSummary named otherwise; the others are named as their columns.
_COLUMN_OF_FIELD = {
    "stored_total": "total",
    "status": "state",
    "pdf_file": "pdf",
    "png_file": "png",
    "issued_text": "issued_at",
}
_SUMMARY_COLUMNS = ", ".join(_COLUMN_OF_FIELD.get(field, field) for field in ReceiptSummary._fields)
# Takes a row over as it is, in C; ReceiptSummary._make would first check its length in Python.
_as_summary = functools.partial(tuple.__new__, ReceiptSummary)
_RECORD_QUERY = f"SELECT {_SUMMARY_COLUMNS}, warnings, job, seller FROM jobs JOIN job_bodies ON job_id = jobs.id"
_NEWEST_FIRST = "ORDER BY receipt_date DESC, jobs.id DESC"
LIKE_ESCAPE = "\\"
_ISSUED_SUMS = f"SELECT count(*), {EXACT_SUM_COLUMNS} FROM jobs"
_SEARCHED = ("number", "buyer", "buyer_tax_id", "item_names")


@dataclass(frozen=True)
class Matches:
    ids: list[int]  # newest first
    issued: int  # how many of them are issued
    issued_total: int


class ReceiptStore:
    """One connection to receipts.db, usable from any thread of the process (one at a time).
    Raises StoreError, carrying the shop's message, when the file is damaged, locked or cannot be
    opened; later calls raise it too when the file goes bad under them."""

    def __init__(self, path: Path, *, busy_timeout_s: float = BUSY_TIMEOUT_S):
        self.path = path
        self._connection = open_database(path, busy_timeout_s)
        self._lock = threading.RLock()

    def close(self) -> None:
        with self._lock:
            self._connection.close()

    def check_sound(self) -> None:
        """StoreError with the damage message when any page of the register is bad."""
        with self._lock:
            check_sound(self._connection, self.path)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    @contextlib.contextmanager
    def transaction(self):
        """A write transaction: it holds the write lock from its start, and commits (durably) or
        rolls back as a whole."""
        with self._lock, self._errors_told():
            self._connection.execute("BEGIN IMMEDIATE")
            try:
                yield self._connection
            except BaseException:
                # SQLite has rolled back by itself after some errors (a full disk, say).
                if self._connection.in_transaction:
                    self._connection.execute("ROLLBACK")
                raise
            self._connection.execute("COMMIT")

    def rows(self, sql: str, parameters=()) -> list[tuple]:
        with self._lock, self._errors_told():
            return self._connection.execute(sql, parameters).fetchall()

    def copy_to(self, target: sqlite3.Connection) -> None:
        """Copies the whole register into `target` as one consistent snapshot; sqlite3.Error when
        `target` cannot take it."""
        with self._lock:
            self._connection.backup(target)

    def list_receipts(
        self, *, month: Month | None = None, search: str | None = None, limit: int | None = None, offset: int = 0
    ) -> list[ReceiptSummary]:
        """The receipts, newest first (by the receipt's date, then by arrival); `search` matches
        part of the number, the buyer, the buyer's tax number or an item's name."""
        sql, parameters = listing_query(month=month, search=search, limit=limit, offset=offset)
        with self._lock, self._errors_told():
            # Each row is taken over as it is read: no list of rows is built only to be dropped.
            return list(map(_as_summary, self._connection.execute(sql, parameters)))

    def count_receipts(self, *, month: Month | None = None, search: str | None = None) -> int:
        where, parameters = _filter(month, search)
        return self.rows(f"SELECT count(*) FROM jobs {where}", parameters)[0][0]

    def issued_total(self, *, month: Month | None = None, search: str | None = None) -> tuple[int, int]:
        """How many of the receipts `list_receipts` gives are issued, and the sum of their totals,
        added up inside SQLite."""
        where, parameters = _filter(month, search, state=ISSUED)
        count, *sums = self.rows(f"{_ISSUED_SUMS} {where}", parameters)[0]
        return count, exact_total(*sums)

    def matches(self, *, month: Month | None = None, search: str | None = None) -> Matches:
        """The ids of the receipts `list_receipts` gives, in its order, with the count and total
        of the issued ones, from one pass over the register; `summaries_of` then reads any page of
        them by id. Quicker than count and pages by offset for a search that matches few receipts:
        walking the date index for those visits every row anyway, one at a time."""
        where, parameters = _filter(month, search)
        # The "+" keeps SQLite from walking the date index: a scan with a sort of the matches.
        found = self.rows(
            f"SELECT jobs.id, state, total FROM jobs {where} ORDER BY +receipt_date DESC, +jobs.id DESC", parameters
        )
        issued = [from_column(total) or 0 for _, state, total in found if state == ISSUED]
        return Matches([job_id for job_id, _, _ in found], len(issued), sum(issued))

    def summaries_of(self, ids: list[int]) -> list[ReceiptSummary]:
        """The receipts with these ids (from `matches`), in the order given."""
        marks = ", ".join("?" * len(ids))
        found = self.rows(f"SELECT jobs.id, {_SUMMARY_COLUMNS} FROM jobs WHERE jobs.id IN ({marks})", ids)
        by_id = {row[0]: _as_summary(row[1:]) for row in found}
        return [by_id[job_id] for job_id in ids if job_id in by_id]

    def data_version(self) -> int:
        """A number that changes whenever another connection has changed the register."""
        return self.rows("PRAGMA data_version")[0][0]

    def receipt(self, number: str) -> ReceiptRecord | None:
        """The receipt `number` with its items, seller details, warnings and job; None when unknown."""
        found = self.rows(f"{_RECORD_QUERY} WHERE number = ?", (number,))
        return _record(found[0]) if found else None

    def months(self) -> list[Month]:
        """The months that have receipts, newest first."""
        found = self.rows("SELECT DISTINCT month FROM jobs ORDER BY month DESC")
        return [Month(*map(int, key.split("-"))) for (key,) in found]

    def outcome(self, job_id: int) -> Outcome:
        """What became of job `job_id`; LookupError when there is no such job."""
        found = self.rows(
            "SELECT state, number, total, pdf, warnings, failure_kind, failure_detail, job "
            "FROM jobs JOIN job_bodies ON job_id = id WHERE id = ?",
            (job_id,),
        )
        if not found:
            raise LookupError(f"no receipt job {job_id}")
        state, number, total, pdf, warnings, failure_kind, failure_detail, body = found[0]
        job = decode_job(body)
        return Outcome(
            job_id=job_id,
            state=state,
            number=number,
            total=from_column(total),
            pdf=Path(pdf) if pdf else None,
            warnings=_warnings(warnings),
            failure=Failure(failure_kind, failure_detail) if failure_kind else None,
            date=receipt_date_of(job),
            exempt_stamp=exempt_stamp_of(job),
            item_count=item_count_of(job),
        )

    @contextlib.contextmanager
    def _errors_told(self):
        try:
            yield
        except sqlite3.Error as error:
            raise store_error(self.path, error) from error


def like_pattern(text: str) -> str:
    """A LIKE pattern matching `text` anywhere, its own % and _ taken literally."""
    for special in (LIKE_ESCAPE, "%", "_"):
        text = text.replace(special, LIKE_ESCAPE + special)
    return f"%{text}%"


def listing_query(
    *, month: Month | None = None, search: str | None = None, limit: int | None = None, offset: int = 0
) -> tuple[str, dict]:
    """The SQL and parameters `list_receipts` runs."""
    where, parameters = _filter(month, search)
    parameters |= {"limit": -1 if limit is None else limit, "offset": offset}
    return f"SELECT {_SUMMARY_COLUMNS} FROM jobs {where} {_NEWEST_FIRST} LIMIT :limit OFFSET :offset", parameters


def _filter(month: Month | None, search: str | None, *, state: str | None = None) -> tuple[str, dict]:
    conditions, parameters = [], {}
    if state is not None:
        conditions.append("state = :state")
        parameters["state"] = state
    if month is not None:
        conditions.append("month = :month")
        parameters["month"] = month.key
    if search:
        conditions.append("(" + " OR ".join(f"{column} LIKE :pattern ESCAPE '\\'" for column in _SEARCHED) + ")")
        parameters["pattern"] = like_pattern(search)
    return ("WHERE " + " AND ".join(conditions) if conditions else ""), parameters


def number_order(number: str) -> tuple[int, str]:
    """Sorts receipt numbers as numbers: 115-999999 before 115-1000000."""
    return len(number), number


def _record(row) -> ReceiptRecord:
    warnings, job_text, seller = row[-3:]
    job = decode_job(job_text)
    return ReceiptRecord(
        summary=_as_summary(row[:-3]),
        items=items_of(job) or [],
        seller=json.loads(seller) if seller else {},
        warnings=_warnings(warnings),
        job=job,
    )


def _warnings(text: str) -> list[tuple[str, str]]:
    return [(code, message) for code, message in json.loads(text)]

"""How many receipts a period or a day has, by status, and what the issued ones add up to, day by
day: for `dudizirivo receipts summary`, and for the 收據簿 window's totals of a day or a month.
Everything is counted inside SQLite, from an index that holds the day, the status and the total."""

import datetime
import json
from dataclasses import dataclass

from .periods import Period
from .records import FAILED, ISSUED, PENDING, VOID
from .store import ReceiptStore
from .text_table import roc_date_text
from .whole_numbers import from_column

# SQLite's sum() stops with an error past 64 bits. Summed as two 32-bit halves it cannot (short of
# 2**31 receipts a day); totals beyond 64 bits, kept as text, are added up in Python.
DAY_COUNTS_QUERY = (
    "SELECT receipt_date, state, count(*), sum(CASE typeof(total) WHEN 'integer' THEN total >> 32 END), "
    "sum(CASE typeof(total) WHEN 'integer' THEN total & 4294967295 END), "
    "json_group_array(total) FILTER (WHERE typeof(total) = 'text') "
    "FROM jobs WHERE receipt_date BETWEEN ? AND ? GROUP BY receipt_date, state"
)
HALF_BITS = 32


@dataclass(frozen=True)
class DayTotals:
    date: datetime.date
    issued: int
    void: int
    total: int  # of the issued receipts


@dataclass(frozen=True)
class Summary:
    period: str  # as titles show it: 115年12月, or 115/12/13 for a day
    issued: int
    void: int
    failed: int
    pending: int
    total: int  # of the issued receipts
    days: list[DayTotals]  # the days with issued or void receipts, in order

    @property
    def count(self) -> int:
        """Every receipt of the period, as many as the 收據簿 window lists for it."""
        return self.issued + self.void + self.failed + self.pending


def period_summary(store: ReceiptStore, period: Period) -> Summary:
    return _summary(store, period.text, period.first_day, period.last_day)


def day_summary(store: ReceiptStore, day: datetime.date) -> Summary:
    return _summary(store, roc_date_text(day), day, day)


def _summary(store: ReceiptStore, text: str, first: datetime.date, last: datetime.date) -> Summary:
    counts = dict.fromkeys((ISSUED, VOID, FAILED, PENDING), 0)
    days: dict[str, dict] = {}
    for date, state, count, high, low, beyond in store.rows(DAY_COUNTS_QUERY, (first.isoformat(), last.isoformat())):
        counts[state] += count
        if state in (ISSUED, VOID):
            day = days.setdefault(date, {ISSUED: 0, VOID: 0, "total": 0})
            day[state] = count
            if state == ISSUED:
                wide = sum(from_column(total) for total in json.loads(beyond))
                day["total"] = ((high or 0) << HALF_BITS) + (low or 0) + wide
    listed = [
        DayTotals(datetime.date.fromisoformat(date), day[ISSUED], day[VOID], day["total"])
        for date, day in sorted(days.items())
    ]
    return Summary(
        period=text,
        issued=counts[ISSUED],
        void=counts[VOID],
        failed=counts[FAILED],
        pending=counts[PENDING],
        total=sum(day.total for day in listed),
        days=listed,
    )

"""How many receipts a period or a day has, by status, and what the issued ones add up to, day by
day: for `dudizirivo receipts summary`, and for the 收據簿 window's totals of a day or a month.
Everything is counted inside SQLite, from an index that holds the day, the status and the total."""

import datetime
from dataclasses import dataclass

from .exact_sums import EXACT_SUM_COLUMNS, exact_total
from .periods import Period
from .records import FAILED, ISSUED, PENDING, VOID
from .store import ReceiptStore
from .text_table import roc_date_text

DAY_COUNTS_QUERY = (
    f"SELECT receipt_date, state, count(*), {EXACT_SUM_COLUMNS} "
    "FROM jobs WHERE receipt_date BETWEEN ? AND ? GROUP BY receipt_date, state"
)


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
    for date, state, count, *sums in store.rows(DAY_COUNTS_QUERY, (first.isoformat(), last.isoformat())):
        counts[state] += count
        if state in (ISSUED, VOID):
            day = days.setdefault(date, {ISSUED: 0, VOID: 0, "total": 0})
            day[state] = count
            if state == ISSUED:
                day["total"] = exact_total(*sums)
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

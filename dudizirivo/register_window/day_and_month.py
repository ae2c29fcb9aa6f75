"""Today's issued receipts and those of the month shown, read in one summary of the register: of
the months from the earlier of the two to the later (one month, as a rule)."""

import datetime
from dataclasses import dataclass

from ..register.months import Month
from ..register.periods import Period
from ..register.store import ReceiptStore
from ..register.summary import period_summary


@dataclass(frozen=True)
class DayAndMonth:
    today_issued: int
    today_total: int
    month_issued: int
    month_total: int


def month_of(day: datetime.date) -> Month:
    return Month(day.year, day.month)


def day_and_month(store: ReceiptStore, month: Month, today: datetime.date) -> DayAndMonth:
    this_month = month_of(today)
    summary = period_summary(store, Period(min(month, this_month), max(month, this_month)))
    of_today = [day for day in summary.days if day.date == today]
    of_month = [day for day in summary.days if month_of(day.date) == month]
    return DayAndMonth(
        today_issued=sum(day.issued for day in of_today),
        today_total=sum(day.total for day in of_today),
        month_issued=sum(day.issued for day in of_month),
        month_total=sum(day.total for day in of_month),
    )

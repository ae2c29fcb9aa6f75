"""A period of whole months the shop asks about: one month, a run of months (two months, a
quarter) or a year (period_options.py reads it from the command line); titles and file names show
it as 115年12月, 115年10月至12月 or 115年."""

import datetime
from dataclasses import dataclass

from .months import Month, roc_year_text

FIRST_MONTH, LAST_MONTH = 1, 12
BACKWARDS = "開始的月份 {start} 在結束的月份 {end} 之後，請把較早的月份放在前面"
SPAN = "{start}至{end}"


@dataclass(frozen=True)
class Period:
    """The months from `from_month` to `until_month`, both included."""

    from_month: Month
    until_month: Month

    def __post_init__(self):
        if self.from_month > self.until_month:
            raise ValueError(BACKWARDS.format(start=self.from_month.roc(), end=self.until_month.roc()))

    @classmethod
    def of_month(cls, month: Month) -> "Period":
        return cls(month, month)

    @classmethod
    def of_year(cls, year: int) -> "Period":
        """`year` Gregorian."""
        return cls(Month(year, FIRST_MONTH), Month(year, LAST_MONTH))

    @property
    def first_day(self) -> datetime.date:
        return self.from_month.first_day()

    @property
    def last_day(self) -> datetime.date:
        return self.until_month.last_day()

    @property
    def text(self) -> str:
        """115年12月, 115年10月至12月, 114年11月至115年02月, 115年 or 114年至115年."""
        start, end = self.from_month, self.until_month
        if start.month == FIRST_MONTH and end.month == LAST_MONTH:
            first, last = f"{roc_year_text(start.year)}年", f"{roc_year_text(end.year)}年"
            return first if start.year == end.year else SPAN.format(start=first, end=last)
        if start == end:
            return start.text()
        if start.year == end.year:
            return SPAN.format(start=start.text(), end=f"{end.month:02d}月")
        return SPAN.format(start=start.text(), end=end.text())

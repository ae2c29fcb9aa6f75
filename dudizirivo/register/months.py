"""Months, years and days as the shop writes them: the ROC way ("115-12", "115", "115-12-13") or
the Gregorian way ("2026-12", "2026", "2026-12-13")."""

import calendar
import datetime
import re
from dataclasses import dataclass

from ..receipts.receipt_contract import ROC_YEAR_OFFSET

MONTH_FORMS = "民國年-月（例如 115-12）或西元年-月（例如 2026-12）"
YEAR_FORMS = "民國年（例如 115）或西元年（例如 2026）"
DAY_FORMS = "西元年-月-日（例如 2026-12-13）或民國年-月-日（例如 115-12-13）"
_YEAR_TEXT = re.compile(r"\d{1,4}")
_MONTH_TEXT = re.compile(r"(\d{1,4})-(\d{1,2})")
_DAY_TEXT = re.compile(r"(\d{1,4})-(\d{1,2})-(\d{1,2})")
# A three-digit year or less is a ROC year; four digits are Gregorian.
_ROC_YEAR_DIGITS = 3


def roc_year_text(year: int) -> str:
    """A Gregorian year the ROC way: 2026 is 115; a year before the ROC calendar (a mistyped year
    the register keeps as typed) takes the calendar's name for those years, 民國前 (民前 for
    short): 1911 is 民前1."""
    roc_year = year - ROC_YEAR_OFFSET
    return str(roc_year) if roc_year >= 1 else f"民前{1 - roc_year}"


@dataclass(frozen=True, order=True)
class Month:
    """A calendar month, kept in Gregorian years; `roc()` shows it the ROC way. The register may
    hold months before the ROC calendar; the shop cannot ask for one (parse_month)."""

    year: int
    month: int

    def __post_init__(self):
        if not 1 <= self.month <= 12:
            raise ValueError(f"month {self.month} is not 1 to 12")

    @property
    def key(self) -> str:
        """The register's form, "2026-12"."""
        return f"{self.year:04d}-{self.month:02d}"

    def roc(self) -> str:
        """ "115-12"."""
        return f"{roc_year_text(self.year)}-{self.month:02d}"

    def text(self) -> str:
        """ "115年12月", for titles and file names."""
        return f"{roc_year_text(self.year)}年{self.month:02d}月"

    def first_day(self) -> datetime.date:
        return datetime.date(self.year, self.month, 1)

    def last_day(self) -> datetime.date:
        following = Month(self.year + self.month // 12, self.month % 12 + 1)
        return following.first_day() - datetime.timedelta(days=1)


def parse_month(text: str) -> Month:
    """Reads "115-12" (ROC) or "2026-12" (Gregorian); ValueError naming both forms otherwise."""
    found = _MONTH_TEXT.fullmatch(text.strip())
    if found:
        year, month = _gregorian_year(found[1]), int(found[2])
        if year is not None and 1 <= month <= 12:
            return Month(year, month)
    raise ValueError(f"月份「{text}」看不懂；請寫成{MONTH_FORMS}")


def parse_year(text: str) -> int:
    """Reads "115" (ROC) or "2026" (Gregorian) as the Gregorian year; ValueError naming both forms
    otherwise."""
    found = _YEAR_TEXT.fullmatch(text.strip())
    year = _gregorian_year(found[0]) if found else None
    if year is None:
        raise ValueError(f"年份「{text}」看不懂；請寫成{YEAR_FORMS}")
    return year


def parse_day(text: str) -> datetime.date:
    """Reads "2026-12-13" (Gregorian) or "115-12-13" (ROC); ValueError naming both forms otherwise."""
    found = _DAY_TEXT.fullmatch(text.strip())
    year = _gregorian_year(found[1]) if found else None
    month, day = (int(found[2]), int(found[3])) if found else (0, 0)
    if year is None or not 1 <= month <= 12 or not 1 <= day <= calendar.monthrange(year, month)[1]:
        raise ValueError(f"日期「{text}」看不懂；請寫成{DAY_FORMS}")
    return datetime.date(year, month, day)


def _gregorian_year(digits: str) -> int | None:
    """The Gregorian year of a ROC or Gregorian year's digits; None for one before the ROC calendar."""
    year = int(digits)
    if len(digits) <= _ROC_YEAR_DIGITS:
        year += ROC_YEAR_OFFSET
    return year if year > ROC_YEAR_OFFSET else None

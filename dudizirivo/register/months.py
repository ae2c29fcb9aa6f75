"""Months as the shop writes them: a ROC month "115-12" or a Gregorian one "2026-12"."""

import re
from dataclasses import dataclass

from ..receipts.receipt_contract import ROC_YEAR_OFFSET

MONTH_FORMS = "民國年-月（例如 115-12）或西元年-月（例如 2026-12）"
_MONTH_TEXT = re.compile(r"(\d{1,4})-(\d{1,2})")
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


def parse_month(text: str) -> Month:
    """Reads "115-12" (ROC) or "2026-12" (Gregorian); ValueError naming both forms otherwise."""
    found = _MONTH_TEXT.fullmatch(text.strip())
    if found:
        year, month = int(found[1]), int(found[2])
        if len(found[1]) <= _ROC_YEAR_DIGITS:
            year += ROC_YEAR_OFFSET
        if year > ROC_YEAR_OFFSET and 1 <= month <= 12:
            return Month(year, month)
    raise ValueError(f"月份「{text}」看不懂；請寫成{MONTH_FORMS}")

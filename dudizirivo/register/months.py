"""Months as the shop writes them: a ROC month "115-12" or a Gregorian one "2026-12"."""

import re
from dataclasses import dataclass

from ..receipt_contract import ROC_YEAR_OFFSET

MONTH_FORMS = "民國年-月（例如 115-12）或西元年-月（例如 2026-12）"
_MONTH_TEXT = re.compile(r"(\d{1,4})-(\d{1,2})")
# A three-digit year or less is a ROC year; four digits are Gregorian.
_ROC_YEAR_DIGITS = 3


@dataclass(frozen=True, order=True)
class Month:
    """A calendar month, kept in Gregorian years; `roc()` shows it the ROC way."""

    year: int
    month: int

    def __post_init__(self):
        if not 1 <= self.month <= 12:
            raise ValueError(f"month {self.month} is not 1 to 12")
        if self.year <= ROC_YEAR_OFFSET:
            raise ValueError(f"year {self.year} lies before the ROC calendar")

    @property
    def key(self) -> str:
        """The register's form, "2026-12"."""
        return f"{self.year:04d}-{self.month:02d}"

    def roc(self) -> str:
        """ "115-12"."""
        return f"{self.year - ROC_YEAR_OFFSET}-{self.month:02d}"


def parse_month(text: str) -> Month:
    """Reads "115-12" (ROC) or "2026-12" (Gregorian); ValueError naming both forms otherwise."""
    found = _MONTH_TEXT.fullmatch(text.strip())
    if found:
        year, month = int(found[1]), int(found[2])
        if len(found[1]) <= _ROC_YEAR_DIGITS:
            year += ROC_YEAR_OFFSET
        try:
            return Month(year, month)
        except ValueError:
            pass  # the same message as for any other text that is not a month
    raise ValueError(f"月份「{text}」看不懂；請寫成{MONTH_FORMS}")

"""Text for a terminal: tables whose columns line up with Chinese characters, which take two
columns each, and amounts and dates the way the shop writes them."""

import datetime
import functools
import unicodedata

from .months import roc_year_text
from .whole_numbers import decimal_text

COLUMN_GAP = "  "
# A longer cell is cut with … so that one long buyer does not push every row out of line.
MAX_CELL_WIDTH = 30
CUT_MARK = "…"
WIDE = ("W", "F")


def display_width(text: str) -> int:
    if text.isascii() and text.isprintable():
        return len(text)
    return sum(_char_width(char) for char in text)


def table(
    headings: list[str], rows: list[list[str]], *, right_aligned=frozenset(), header: bool = True, cut: bool = True
) -> str:
    """Rows under headings (or without them), cells longer than MAX_CELL_WIDTH cut unless not `cut`."""
    cells = [[_fit(cell, cut) for cell in row] for row in ([headings] if header else []) + rows]
    widths = [max(row[column][1] for row in cells) for column in range(len(headings))]
    lines = []
    for row in cells:
        padded = []
        for column, (text, width) in enumerate(row):
            padding = " " * (widths[column] - width)
            padded.append(padding + text if column in right_aligned else text + padding)
        lines.append(COLUMN_GAP.join(padded).rstrip())
    if header:
        lines.insert(1, COLUMN_GAP.join("-" * width for width in widths))
    return "\n".join(lines)


def amount_text(value: int | None) -> str:
    """1,300; "—" when there is no amount."""
    if value is None:
        return "—"
    digits = decimal_text(abs(value))
    grouped = ",".join(digits[max(0, end - 3) : end] for end in range(len(digits), 0, -3)[::-1])
    return ("-" if value < 0 else "") + grouped


def roc_date_text(date: datetime.date) -> str:
    """115/12/13."""
    return f"{roc_year_text(date.year)}/{date.month:02d}/{date.day:02d}"


@functools.cache
def _char_width(char: str) -> int:
    if unicodedata.combining(char) or unicodedata.category(char) in ("Cc", "Cf"):
        return 0
    return 2 if unicodedata.east_asian_width(char) in WIDE else 1


def _fit(text: str, cut: bool) -> tuple[str, int]:
    """The cell's text and its width."""
    if not text.isprintable():
        # Control characters would move the cursor and break the table; they are shown as blanks.
        text = "".join(" " if unicodedata.category(char) == "Cc" else char for char in text)
    width = display_width(text)
    if not cut or width <= MAX_CELL_WIDTH:
        return text, width
    kept, width = [], display_width(CUT_MARK)
    for char in text:
        if width + _char_width(char) > MAX_CELL_WIDTH:
            break
        width += _char_width(char)
        kept.append(char)
    return "".join(kept) + CUT_MARK, width

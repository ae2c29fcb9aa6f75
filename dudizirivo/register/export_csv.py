"""An export as CSV: UTF-8 with a byte-order mark, which Excel on a Traditional-Chinese Windows needs
to show the Chinese; one row per receipt, dates both ISO (2026-12-13, which spreadsheets read as
dates) and ROC (115/12/13), then the total of the issued ones."""

import csv
import io
from pathlib import Path

from .export_headings import (
    AMOUNT,
    BUYER,
    DATE,
    ISSUED_TOTAL_LABEL,
    NUMBER,
    REASON,
    ROC_DATE,
    STATUS,
    TAX_ID,
    issued_total,
)
from .export_rows import ExportRow
from .records import STATE_LABELS
from .text_table import roc_date_text
from .whole_numbers import decimal_text

COLUMNS = (NUMBER, DATE, ROC_DATE, BUYER, TAX_ID, AMOUNT, STATUS, REASON)
# A cell starting with one of these is a formula to a spreadsheet; a typed buyer must stay text.
FORMULA_STARTS = ("=", "+", "-", "@", "\t", "\r")


def write_csv(rows: list[ExportRow], path: Path) -> None:
    text = io.StringIO()
    lines = csv.writer(text)
    lines.writerow(COLUMNS)
    for row in rows:
        lines.writerow(
            [
                row.number or "",
                row.date.isoformat(),
                roc_date_text(row.date),
                _safe_text(row.buyer),
                _safe_text(row.buyer_tax_id),
                "" if row.total is None else decimal_text(row.total),
                STATE_LABELS[row.status],
                _safe_text(row.reason),
            ]
        )
    total_row = dict.fromkeys(COLUMNS, "") | {NUMBER: ISSUED_TOTAL_LABEL, AMOUNT: decimal_text(issued_total(rows))}
    lines.writerow(total_row.values())
    path.write_bytes(text.getvalue().encode("utf-8-sig"))


def _safe_text(text: str) -> str:
    return "'" + text if text.startswith(FORMULA_STARTS) else text

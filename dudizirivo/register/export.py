"""A month of receipts for the accountant: CSV (UTF-8 with a byte-order mark, which Excel on a
Traditional-Chinese Windows needs to show the Chinese) or an Excel workbook (XlsxWriter: it only
writes, which is all we need, and streams rows in constant memory, several times faster than
openpyxl)."""

import csv
import io
from pathlib import Path

import xlsxwriter

from ..atomic_write import write_atomically
from .months import Month
from .records import ISSUED, STATE_LABELS, ReceiptRecord
from .refusals import ActionRefused
from .store import ReceiptStore
from .whole_numbers import decimal_text

RECEIPT_COLUMNS = ("收據號碼", "日期", "買受人", "統一編號", "金額", "狀態", "作廢原因")
ITEM_COLUMNS = ("收據號碼", "品名", "數量", "單價", "金額")
MONTH_TOTAL_LABEL = "本月開立合計"
RECEIPT_SHEET, ITEM_SHEET = "收據", "品項"
# Excel keeps numbers as doubles: whole numbers beyond 2**53 would be rounded, so they are written
# as text with all their digits.
EXACT_IN_EXCEL = 2**53
# A cell starting with one of these is a formula to a spreadsheet; a typed buyer must stay text.
FORMULA_STARTS = ("=", "+", "-", "@", "\t", "\r")


def export_month(store: ReceiptStore, month: Month, path: Path) -> int:
    """Writes the month's issued and void receipts to `path`, .csv or .xlsx by its suffix, then a
    row with the total of the issued ones; returns how many receipts. The file is replaced whole."""
    path = Path(path)
    writers = {".csv": _csv_bytes, ".xlsx": _xlsx_bytes}
    writer = writers.get(path.suffix.lower())
    if writer is None:
        raise ActionRefused(f"只能匯出成 .csv 或 .xlsx 檔案，「{path.name}」不是這兩種。")
    records = store.issued_in(month)
    try:
        write_atomically(path, writer(records))
    except OSError as error:
        raise ActionRefused(f"無法寫入 {path}（{error.strerror or error}），請確認資料夾存在而且可以寫入。") from error
    return len(records)


def month_total(records: list[ReceiptRecord]) -> int:
    return sum(record.summary.total or 0 for record in records if record.summary.status == ISSUED)


def receipt_row(record: ReceiptRecord) -> list:
    summary = record.summary
    return [
        summary.number,
        summary.date.isoformat(),
        summary.buyer,
        summary.buyer_tax_id,
        summary.total,
        STATE_LABELS[summary.status],
        summary.void_reason or "",
    ]


def _csv_bytes(records: list[ReceiptRecord]) -> bytes:
    text = io.StringIO()
    rows = csv.writer(text)
    rows.writerow(RECEIPT_COLUMNS)
    for record in records:
        rows.writerow([_safe_text(value) for value in receipt_row(record)])
    rows.writerow([MONTH_TOTAL_LABEL, "", "", "", month_total(records), "", ""])
    return text.getvalue().encode("utf-8-sig")


def _xlsx_bytes(records: list[ReceiptRecord]) -> bytes:
    output = io.BytesIO()
    workbook = xlsxwriter.Workbook(output, {"constant_memory": True, "in_memory": True})
    amount = workbook.add_format({"num_format": "#,##0"})
    receipts = workbook.add_worksheet(RECEIPT_SHEET)
    receipts.write_row(0, 0, RECEIPT_COLUMNS)
    for row, record in enumerate(records, start=1):
        _write_cells(receipts, row, receipt_row(record), amount)
    _write_cells(receipts, len(records) + 1, [MONTH_TOTAL_LABEL, "", "", "", month_total(records)], amount)
    items = workbook.add_worksheet(ITEM_SHEET)
    items.write_row(0, 0, ITEM_COLUMNS)
    row = 1
    for record in records:
        for item in record.items:
            _write_cells(
                items, row, [record.summary.number, item.name, item.quantity, item.unit_price, item.amount], amount
            )
            row += 1
    workbook.close()
    return output.getvalue()


def _write_cells(sheet, row: int, values: list, amount_format) -> None:
    for column, value in enumerate(values):
        if isinstance(value, int) and abs(value) < EXACT_IN_EXCEL:
            sheet.write_number(row, column, value, amount_format)
        elif isinstance(value, int):
            sheet.write_string(row, column, decimal_text(value))
        elif value in (None, ""):
            continue  # an empty cell
        else:
            # write_string: never a formula, whatever the text starts with.
            sheet.write_string(row, column, value)


def _safe_text(value) -> str:
    if value is None:
        return ""
    if isinstance(value, int):
        return decimal_text(value)
    return "'" + value if value.startswith(FORMULA_STARTS) else value

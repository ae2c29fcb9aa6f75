"""A month of receipts for the accountant: CSV (UTF-8 with a byte-order mark, which Excel on a
Traditional-Chinese Windows needs to show the Chinese) or an Excel workbook (XlsxWriter: it only
writes, which is all we need, and does so several times faster than openpyxl)."""

import csv
import io
import itertools
from pathlib import Path

from ..files.atomic_write import replaced_atomically
from .months import Month
from .records import ISSUED, STATE_LABELS, VOID, ReceiptSummary
from .refusals import ActionRefused
from .store import ReceiptStore, number_order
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
# Excel holds at most this many UTF-16 units of text in a cell; a longer text is cut to fit and
# ends with CUT_TEXT_MARK, so that the accountant sees it is not whole.
EXCEL_CELL_UNITS = 32_767
CUT_TEXT_MARK = "…（已截短）"
# Past this a character takes two UTF-16 units.
LAST_ONE_UNIT_CHARACTER = 0xFFFF


def export_month(store: ReceiptStore, month: Month, path: Path) -> int:
    """Writes the month's issued and void receipts to `path`, .csv or .xlsx by its suffix, then a
    row with the total of the issued ones; returns how many receipts. The file is replaced whole."""
    path = Path(path)
    writers = {".csv": _write_csv, ".xlsx": _write_xlsx}
    writer = writers.get(path.suffix.lower())
    if writer is None:
        raise ActionRefused(f"只能匯出成 .csv 或 .xlsx 檔案，「{path.name}」不是這兩種。")
    try:
        with replaced_atomically(path) as partial:
            return writer(store, month, partial)
    except OSError as error:
        raise ActionRefused(f"無法寫入 {path}（{error.strerror or error}），請確認資料夾存在而且可以寫入。") from error


def month_total(summaries: list[ReceiptSummary]) -> int:
    return sum(summary.total or 0 for summary in summaries if summary.status == ISSUED)


def receipt_row(summary: ReceiptSummary) -> list:
    return [
        summary.number,
        summary.date.isoformat(),
        summary.buyer,
        summary.buyer_tax_id,
        summary.total,
        STATE_LABELS[summary.status],
        summary.void_reason or "",
    ]


def _write_csv(store: ReceiptStore, month: Month, path: Path) -> int:
    # The CSV has no items: the receipts' summaries are all it needs, read many times faster.
    summaries = [summary for summary in store.list_receipts(month=month) if summary.status in (ISSUED, VOID)]
    summaries.sort(key=lambda summary: number_order(summary.number))
    text = io.StringIO()
    rows = csv.writer(text)
    rows.writerow(RECEIPT_COLUMNS)
    for summary in summaries:
        rows.writerow([_safe_text(value) for value in receipt_row(summary)])
    rows.writerow([MONTH_TOTAL_LABEL, "", "", "", month_total(summaries), "", ""])
    path.write_bytes(text.getvalue().encode("utf-8-sig"))
    return len(summaries)


def _write_xlsx(store: ReceiptStore, month: Month, path: Path) -> int:
    # Loaded here: the rest of the command line has no use for it and starts faster without it.
    import xlsxwriter
    from xlsxwriter.exceptions import FileCreateError

    records = store.issued_in(month)
    # Texts stay texts: a buyer typed as "=..." must never become a formula or a link. Rows are
    # written out as they come (constant_memory), which is also the faster way.
    options = {"constant_memory": True, "strings_to_formulas": False, "strings_to_urls": False}
    workbook = xlsxwriter.Workbook(str(path), options)
    amount = workbook.add_format({"num_format": "#,##0"})
    receipts = workbook.add_worksheet(RECEIPT_SHEET)
    receipts.write_row(0, 0, RECEIPT_COLUMNS)
    summaries = [record.summary for record in records]
    for row, summary in enumerate(summaries, start=1):
        _write_cells(receipts, row, receipt_row(summary), amount)
    _write_cells(receipts, len(records) + 1, [MONTH_TOTAL_LABEL, "", "", "", month_total(summaries)], amount)
    items = workbook.add_worksheet(ITEM_SHEET)
    items.write_row(0, 0, ITEM_COLUMNS)
    row = 1
    for record in records:
        for item in record.items:
            _write_cells(
                items, row, [record.summary.number, item.name, item.quantity, item.unit_price, item.amount], amount
            )
            row += 1
    try:
        workbook.close()
    except FileCreateError as error:
        raise OSError(str(error)) from error
    return len(records)


def _write_cells(sheet, row: int, values: list, amount_format) -> None:
    # XlsxWriter stops a row at the first cell it cannot write whole and says so only by its
    # return value; an export missing cells must not be reported as done.
    if sheet.write_row(row, 0, [_cell(value) for value in values], amount_format) != 0:
        raise ActionRefused(
            f"「{sheet.get_name()}」工作表的第 {row + 1} 列超出 Excel 的限制，無法完整匯出，請改匯出成 .csv。"
        )


def _cell(value):
    if isinstance(value, str):
        return _fitted(value) if value else None
    if isinstance(value, int) and abs(value) >= EXACT_IN_EXCEL:
        return decimal_text(value)
    return value


def _fitted(text: str) -> str:
    """`text`, or as much of it as a cell holds with CUT_TEXT_MARK after it."""
    # Half the limit in characters always fits: the usual text is done without counting.
    if len(text) <= EXCEL_CELL_UNITS // 2 or _utf16_units(text) <= EXCEL_CELL_UNITS:
        return text
    room = EXCEL_CELL_UNITS - _utf16_units(CUT_TEXT_MARK)
    ends = itertools.accumulate(_utf16_units(char) for char in text)
    kept = sum(1 for _end in itertools.takewhile(lambda end: end <= room, ends))
    return text[:kept] + CUT_TEXT_MARK


def _utf16_units(text: str) -> int:
    return len(text) + sum(1 for char in text if ord(char) > LAST_ONE_UNIT_CHARACTER)


def _safe_text(value) -> str:
    if value is None:
        return ""
    if isinstance(value, int):
        return decimal_text(value)
    return "'" + value if value.startswith(FORMULA_STARTS) else value

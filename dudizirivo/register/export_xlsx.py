"""An export as an Excel workbook, written with XlsxWriter (it only writes, which is all we need,
several times faster than openpyxl): a sheet of receipts and a sheet of their items, each with the
total of the issued receipts under it. Dates are date cells shown the ROC way, amounts are numbers
with thousands separators, the buyer's tax number is text (its leading zero stays), every column
is as wide as its Chinese and the headings stay in view."""

import datetime
import itertools
from pathlib import Path

from ..receipts.receipt_contract import ROC_YEAR_OFFSET
from .export_headings import (
    AMOUNT,
    BUYER,
    DATE,
    ISSUED_TOTAL_LABEL,
    ITEM_NAME,
    NUMBER,
    QUANTITY,
    REASON,
    STATUS,
    TAX_ID,
    UNIT_PRICE,
    issued_total,
)
from .export_rows import ExportRow
from .records import ISSUED, STATE_LABELS
from .refusals import ActionRefused
from .text_table import display_width, roc_date_text
from .whole_numbers import decimal_text

RECEIPT_SHEET, ITEM_SHEET = "收據", "品項"
# The Taiwan calendar's year (e) through the number format's locale prefix [$-CCLLLL]: calendar
# type CC 04 (Taiwan) with the locale LLLL 0404 (zh-TW). Excel and LibreOffice Calc both show
# 115/12/13 from it; the cell stays a date, for sorting and date formulas.
ROC_DATE_FORMAT = "[$-40404]e/mm/dd"
AMOUNT_FORMAT = "#,##0"
TEXT_FORMAT = "@"
# Day 0 of Excel's dates as the 1900 date system counts them from March 1900 on.
EXCEL_EPOCH = datetime.date(1899, 12, 30)
# Excel keeps numbers as doubles: whole numbers beyond 2**53 would be rounded, so they are written
# as text with all their digits.
EXACT_IN_EXCEL = 2**53
# Excel holds at most this many UTF-16 units of text in a cell; a longer text is cut to fit and
# ends with CUT_TEXT_MARK, so that the accountant sees it is not whole.
EXCEL_CELL_UNITS = 32_767
CUT_TEXT_MARK = "…（已截短）"
# Past this a character takes two UTF-16 units.
LAST_ONE_UNIT_CHARACTER = 0xFFFF
EXCEL_ROWS = 1_048_576
# Excel's column width counts a digit as 1 and a Chinese character takes about two; a long buyer
# makes its column this wide at most, the rest shows when the cell is chosen.
COLUMN_MARGIN = 2
MAX_COLUMN_WIDTH = 60
# A column's kind gives its cells' format; each value is written by its type.
TEXT, CODE, DAY, NUMBERS = "text", "code", "day", "numbers"
RECEIPT_COLUMNS = (
    (NUMBER, TEXT),
    (DATE, DAY),
    (BUYER, TEXT),
    (TAX_ID, CODE),
    (AMOUNT, NUMBERS),
    (STATUS, TEXT),
    (REASON, TEXT),
)
ITEM_COLUMNS = (
    (NUMBER, TEXT),
    (DATE, DAY),
    (STATUS, TEXT),
    (ITEM_NAME, TEXT),
    (QUANTITY, NUMBERS),
    (UNIT_PRICE, NUMBERS),
    (AMOUNT, NUMBERS),
)
# Texts stay texts: a buyer typed as "=..." must never become a formula or a link. Rows are
# written out as they come (constant_memory), which is also the faster way.
WORKBOOK_OPTIONS = {"constant_memory": True, "strings_to_formulas": False, "strings_to_urls": False}


def write_xlsx(rows: list[ExportRow], path: Path) -> None:
    # Loaded here: the rest of the command line has no use for it and starts faster without it.
    import xlsxwriter
    from xlsxwriter.exceptions import FileCreateError

    # The headings and the total take a row each.
    longest = max(len(rows), sum(len(row.items) for row in rows)) + 2
    if longest > EXCEL_ROWS:
        raise ActionRefused(
            f"這段期間的收據或品項超過 Excel 一個工作表的 {EXCEL_ROWS:,} 列，請分段匯出或改匯出成 .csv。"
        )
    workbook = xlsxwriter.Workbook(str(path), WORKBOOK_OPTIONS)
    receipts = _Sheet(workbook, RECEIPT_SHEET, RECEIPT_COLUMNS)
    items = _Sheet(workbook, ITEM_SHEET, ITEM_COLUMNS)
    items_total = 0
    for row in rows:
        status = STATE_LABELS[row.status]
        receipts.add((row.number, row.date, row.buyer, row.buyer_tax_id, row.total, status, row.reason))
        for item in row.items:
            items.add((row.number, row.date, status, item.name, item.quantity, item.unit_price, item.amount))
        if row.status == ISSUED:
            items_total += sum(item.amount for item in row.items)
    receipts.finish(issued_total(rows))
    items.finish(items_total)
    try:
        workbook.close()
    except FileCreateError as error:
        raise OSError(str(error)) from error


class _Sheet:
    """One worksheet, written row by row under its headings, each column with the format its
    cells take (a date, an amount, text); `finish` adds the total and makes each column as wide as
    its widest cell."""

    def __init__(self, workbook, name: str, columns: tuple[tuple[str, str], ...]):
        self._sheet = workbook.add_worksheet(name)
        self._bold = workbook.add_format({"bold": True})
        self._bold_amount = workbook.add_format({"bold": True, "num_format": AMOUNT_FORMAT})
        formats = {DAY: ROC_DATE_FORMAT, NUMBERS: AMOUNT_FORMAT, CODE: TEXT_FORMAT}
        self._formats = [
            workbook.add_format({"num_format": formats[kind]}) if kind in formats else None for _, kind in columns
        ]
        self._headings = [heading for heading, _ in columns]
        self._widths = [display_width(heading) for heading in self._headings]
        # Statuses, dates, prices and names come again and again: each is made a cell once.
        self._cells: dict = {}
        self._row = 0
        for column, (heading, cell_format) in enumerate(zip(self._headings, self._formats)):
            # Set before any row: a row is written out whole, with its cells' formats, as the
            # next one begins.
            self._sheet.set_column(column, column, None, cell_format)
            self._checked(self._sheet.write_string(0, column, heading, self._bold))

    def add(self, values) -> None:
        self._row += 1
        row, cells, widths = self._row, self._cells, self._widths
        write_text, write_number = self._sheet.write_string, self._sheet.write_number
        for column, value in enumerate(values):
            if value is None or value == "":
                continue
            cell = cells.get(value)
            if cell is None:
                cell = cells[value] = _cell(value)
            is_text, shown, width = cell
            if (write_text if is_text else write_number)(row, column, shown) != 0:
                self._refuse()
            if width > widths[column]:
                widths[column] = width

    def finish(self, issued: int) -> None:
        self._row += 1
        is_text, shown, _ = _cell(issued)
        amount = self._headings.index(AMOUNT)
        self._checked(self._sheet.write_string(self._row, 0, ISSUED_TOTAL_LABEL, self._bold))
        write = self._sheet.write_string if is_text else self._sheet.write_number
        self._checked(write(self._row, amount, shown, self._bold_amount))
        for column, (width, cell_format) in enumerate(zip(self._widths, self._formats)):
            self._sheet.set_column(column, column, min(width, MAX_COLUMN_WIDTH) + COLUMN_MARGIN, cell_format)
        self._sheet.freeze_panes(1, 0)

    def _checked(self, result: int) -> None:
        if result != 0:
            self._refuse()

    def _refuse(self) -> None:
        # XlsxWriter tells a cell it cannot write whole only by its result; an export missing
        # cells must not be reported as done.
        raise ActionRefused(
            f"「{self._sheet.get_name()}」工作表的第 {self._row + 1} 列超出 Excel 的限制，無法完整匯出，"
            "請改匯出成 .csv。"
        )


def _cell(value) -> tuple[bool, str | int, int]:
    """How `value` is written: whether as text, what, and how many digit widths it shows in."""
    if isinstance(value, str):
        text = _fitted(value)
        return True, text, MAX_COLUMN_WIDTH if len(text) > MAX_COLUMN_WIDTH else display_width(text)
    if isinstance(value, datetime.date):
        if value.year <= ROC_YEAR_OFFSET:
            # Before the ROC calendar (a date mistyped long ago): the calendar has no year to show.
            text = roc_date_text(value)
            return True, text, display_width(text)
        return False, (value - EXCEL_EPOCH).days, display_width(roc_date_text(value))
    if abs(value) < EXACT_IN_EXCEL:
        return False, value, len(f"{value:,}")
    digits = decimal_text(value)
    return True, digits, len(digits)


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

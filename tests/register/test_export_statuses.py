"""An export holds every receipt of its period with its status, so that no number is missing
without a reason: as many rows as the 收據簿 window counts, real date cells shown the ROC way, the
tax number as text, amounts with separators, the total of the issued ones on both sheets, the
buyer whole; and periods of several months or a year."""

import csv
import datetime

import openpyxl
import pytest

from dudizirivo.register.export import export_period
from dudizirivo.register.months import Month
from dudizirivo.register.periods import Period
from dudizirivo.register.text_table import display_width, roc_date_text

from .command_line_run import run_receipts
from .every_status import LONG_BUYER, december

DECEMBER = Period.of_month(Month(2026, 12))
ROC_DATE_FORMAT = "[$-40404]e/mm/dd"
STATUSES = ["已開立", "已開立", "已作廢", "未能產生", "處理中", "未能產生", "處理中"]
ISSUED_TOTAL = 1420 + 300


@pytest.fixture
def receipts(store, issue, tmp_path):
    return december(store, issue, tmp_path / "收據")


def test_the_workbook_lists_every_number_with_its_status_in_cells_of_the_right_kind(store, receipts, tmp_path):
    path = tmp_path / "十二月.xlsx"

    count = export_period(store, DECEMBER, path)

    sheet = openpyxl.load_workbook(path)["收據"]
    header, *rows, total = [list(row) for row in sheet.iter_rows()]
    assert count == len(rows) == store.count_receipts(month=Month(2026, 12)) == 7
    assert [cell.value for cell in header] == ["收據號碼", "日期", "買受人", "統一編號", "金額", "狀態", "原因"]
    assert [row[0].value for row in rows] == [*receipts.numbers, None, None]
    assert [row[5].value for row in rows] == STATUSES
    reasons = [row[6].value for row in rows]
    assert reasons[2] == "開錯了" and reasons[3].startswith("磁碟已滿") and "2026-2-30" in reasons[5]
    date, tax_id, amount = rows[0][1], rows[0][3], rows[0][4]
    assert (date.is_date, date.value, date.number_format) == (True, datetime.datetime(2026, 12, 13), ROC_DATE_FORMAT)
    assert (tax_id.data_type, tax_id.value, tax_id.number_format) == ("s", "04595257", "@")
    assert (amount.data_type, amount.value, amount.number_format) == ("n", 1420, "#,##0")
    assert rows[1][2].value == LONG_BUYER and rows[1][3].value == "01234567"
    assert [cell.value for cell in total][:5] == ["已開立合計", None, None, None, ISSUED_TOTAL]
    assert total[4].number_format == "#,##0"
    assert sheet.freeze_panes == "A2"
    _assert_columns_fit(sheet)


def test_the_item_sheet_gives_each_items_date_and_status_and_its_issued_rows_add_up(store, receipts, tmp_path):
    path = tmp_path / "十二月.xlsx"

    export_period(store, DECEMBER, path)

    sheet = openpyxl.load_workbook(path)["品項"]
    header, *rows, total = [[cell.value for cell in row] for row in sheet.iter_rows()]
    assert header == ["收據號碼", "日期", "狀態", "品名", "數量", "單價", "金額"]
    assert rows[:3] == [
        [receipts.issued, datetime.datetime(2026, 12, 13), "已開立", "品項0", 2, 650, 1300],
        [receipts.issued, datetime.datetime(2026, 12, 13), "已開立", "品項1", 1, 120, 120],
        [receipts.long_buyer, datetime.datetime(2026, 12, 1), "已開立", "品項0", 3, 100, 300],
    ]
    assert rows[3][:3] == [receipts.void, datetime.datetime(2026, 12, 2), "已作廢"]
    assert sum(row[6] for row in rows if row[2] == "已開立") == total[6] == ISSUED_TOTAL
    assert total[0] == "已開立合計"
    assert sheet["B2"].number_format == ROC_DATE_FORMAT and sheet.freeze_panes == "A2"
    _assert_columns_fit(sheet)


def test_the_csv_has_the_same_rows_with_iso_and_roc_dates_and_the_whole_buyer(store, receipts, tmp_path):
    path = tmp_path / "十二月.csv"

    assert export_period(store, DECEMBER, path) == 7

    with open(path, encoding="utf-8-sig", newline="") as file:
        header, *rows, total = list(csv.reader(file))
    assert header == ["收據號碼", "日期", "民國日期", "買受人", "統一編號", "金額", "狀態", "原因"]
    assert rows[0] == [receipts.issued, "2026-12-13", "115/12/13", "王小明企業社", "04595257", "1420", "已開立", ""]
    assert rows[1][3] == LONG_BUYER, "the buyer whole, not the register's listing of it"
    assert [row[0] for row in rows] == [*receipts.numbers, "", ""]
    assert [row[6] for row in rows] == STATUSES
    assert rows[5][1:3] == ["2026-12-05", "115/12/05"] and "2026-2-30" in rows[5][7]
    assert total == ["已開立合計", "", "", "", "", str(ISSUED_TOTAL), "", ""]


@pytest.mark.parametrize(
    "period, arguments, shown",
    [
        (Period(Month(2026, 11), Month(2026, 12)), ["--from", "115-11", "--until", "2026-12"], "115年11月至12月"),
        (Period.of_year(2026), ["--year", "2026"], "115年"),
    ],
    ids=["two months", "a year"],
)
def test_a_period_of_several_months_holds_each_of_their_receipts(
    folders, store, receipts, tmp_path, period, arguments, shown
):
    path = tmp_path / "期間.csv"
    store.close()

    exported = run_receipts(folders, "export", *arguments, "--to", path)

    assert exported.returncode == 0, exported.stderr
    assert exported.stdout.strip() == f"已匯出 {shown} 的 8 張收據到 {path}"
    with open(path, encoding="utf-8-sig", newline="") as file:
        numbers = [row[0] for row in csv.reader(file)][1:-1]
    assert numbers == [*receipts.numbers, receipts.november, "", ""]


def _assert_columns_fit(sheet):
    """Each column is at least as wide as its widest cell shows, a Chinese character taking two."""
    for column in sheet.iter_cols():
        shown = [_shown(cell.value) for cell in column if cell.value is not None]
        width = sheet.column_dimensions[column[0].column_letter].width
        assert width >= min(max(map(display_width, shown)), 60), (column[0].value, width)


def _shown(value) -> str:
    if isinstance(value, datetime.datetime):
        return roc_date_text(value.date())
    return f"{value:,}" if isinstance(value, int) else value

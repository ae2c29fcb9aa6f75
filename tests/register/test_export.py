"""A month's export where what the shop typed could break the file: text a spreadsheet would run
as a formula, and an item name longer than a spreadsheet cell holds."""

import csv

import openpyxl
import pytest

from dudizirivo.receipts.receipt_contract import JOB_NAMES
from dudizirivo.register.export import export_month
from dudizirivo.register.job_fields import decode_job, encode_job
from dudizirivo.register.months import Month

DECEMBER = Month(2026, 12)
# Excel's limit on the text of one cell, counted in UTF-16 units.
EXCEL_CELL_UNITS = 32_767
CUT_MARK = "…（已截短）"


@pytest.mark.parametrize("start", ["=", "+", "-", "@", "\t", "\r"], ids=["equals", "plus", "minus", "at", "tab", "cr"])
def test_a_csv_cell_a_spreadsheet_would_run_as_a_formula_stays_text(store, issue, tmp_path, start):
    buyer = f"{start}SUM(1,2)"
    issue(buyer, date=(2026, 12, 1))
    path = tmp_path / "十二月.csv"

    export_month(store, DECEMBER, path)

    with open(path, encoding="utf-8-sig", newline="") as file:
        header, row, _total = list(csv.reader(file))
    assert row[header.index("買受人")] == "'" + buyer


def rename_first_item(store, number: str, name: str) -> None:
    # The issuer names the items itself; the register keeps whatever name the window sent.
    with store.transaction() as database:
        [(job_id, text)] = database.execute(
            "SELECT id, job FROM jobs JOIN job_bodies ON job_id = id WHERE number = ?", (number,)
        ).fetchall()
        job = decode_job(text)
        job[JOB_NAMES][0] = name
        database.execute("UPDATE job_bodies SET job = ? WHERE job_id = ?", (encode_job(job), job_id))


def utf16_units(text: str) -> int:
    return len(text.encode("utf-16-le")) // 2


@pytest.mark.parametrize(
    "name",
    # Characters beyond the Basic Multilingual Plane take two units each: 20,000 of them are over
    # the limit although the text is shorter than it.
    ["品" * 40_000, "𠀀" * 20_000],
    ids=["plain", "two units a character"],
)
def test_an_item_name_too_long_for_a_cell_is_cut_visibly_and_its_numbers_are_kept(store, issue, tmp_path, name):
    number = issue("王小明企業社", date=(2026, 12, 1), quantities=(3, 2), unit_prices=(120, 5))
    rename_first_item(store, number, name)
    path = tmp_path / "十二月.xlsx"

    export_month(store, DECEMBER, path)

    items = [list(row) for row in openpyxl.load_workbook(path)["品項"].iter_rows(values_only=True)]
    (cut_number, _date, _status, cut_name, *numbers), second = items[1:-1]
    assert (cut_number, numbers) == (number, [3, 120, 360])
    assert cut_name.endswith(CUT_MARK) and name.startswith(cut_name.removesuffix(CUT_MARK))
    assert EXCEL_CELL_UNITS - 1 <= utf16_units(cut_name) <= EXCEL_CELL_UNITS
    assert second[:1] + second[3:] == [number, "品項1", 2, 5, 10]

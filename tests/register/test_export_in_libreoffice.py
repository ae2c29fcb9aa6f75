"""The exports as a person sees them in a real spreadsheet: LibreOffice Calc opens each file and
writes what its cells show as HTML. The workbook shows ROC dates, the tax number's leading zero and
the amounts' separators; the CSV, read as UTF-8 (its byte-order mark says so), shows the Chinese
and its dates."""

import html.parser
import os
import shutil
import subprocess

import pytest

from dudizirivo.register.export import export_period
from dudizirivo.register.months import Month
from dudizirivo.register.periods import Period

from .every_status import LONG_BUYER, december

# scripts/setup.sh installs it (Debian package libreoffice-calc-nogui).
SOFFICE = shutil.which("soffice")
CONVERT_TIMEOUT_S = 180
# LibreOffice's CSV import options: comma separated, double quotes, character set 76 (UTF-8).
CSV_AS_UTF8 = "CSV:44,34,76,1"


class Tables(html.parser.HTMLParser):
    """The text of each cell of each table, row by row."""

    def __init__(self):
        super().__init__()
        self.tables: list[list[list[str]]] = []
        self._cell: list[str] | None = None

    def handle_starttag(self, tag, attrs):
        if tag == "table":
            self.tables.append([])
        elif tag == "tr":
            self.tables[-1].append([])
        elif tag == "td":
            self._cell = []

    def handle_endtag(self, tag):
        if tag == "td":
            self.tables[-1][-1].append("".join(self._cell).strip())
            self._cell = None

    def handle_data(self, data):
        if self._cell is not None:
            self._cell.append(data)


def shown_in_calc(path, tmp_path, *import_options) -> list[list[list[str]]]:
    """What Calc shows of the file at `path`, table by table, from a profile of its own."""
    if SOFFICE is None:
        pytest.skip("LibreOffice Calc is not installed (Debian package libreoffice-calc-nogui)")
    out = tmp_path / "shown"
    subprocess.run(
        [SOFFICE, f"-env:UserInstallation={(tmp_path / 'office').as_uri()}", "--headless", *import_options,
         "--convert-to", "html", "--outdir", str(out), str(path)],
        env=os.environ | {"HOME": str(tmp_path)},
        capture_output=True,
        timeout=CONVERT_TIMEOUT_S,
        check=True,
    )  # fmt: skip
    tables = Tables()
    tables.feed((out / path.with_suffix(".html").name).read_text(encoding="utf-8"))
    return tables.tables


@pytest.fixture
def receipts(store, issue, tmp_path):
    return december(store, issue, tmp_path / "收據")


def test_calc_shows_the_workbooks_roc_dates_leading_zeros_and_amounts(store, receipts, tmp_path):
    path = tmp_path / "十二月.xlsx"
    export_period(store, Period.of_month(Month(2026, 12)), path)

    receipts_sheet, items_sheet = shown_in_calc(path, tmp_path)

    assert receipts_sheet[0] == ["收據號碼", "日期", "買受人", "統一編號", "金額", "狀態", "原因"]
    assert receipts_sheet[1][:6] == [receipts.issued, "115/12/13", "王小明企業社", "04595257", "1,420", "已開立"]
    assert receipts_sheet[2][1:4] == ["115/12/01", LONG_BUYER, "01234567"]
    assert receipts_sheet[-1][:5] == ["已開立合計", "", "", "", "1,720"]
    assert items_sheet[1] == [receipts.issued, "115/12/13", "已開立", "品項0", "2", "650", "1,300"]


def test_calc_shows_the_csvs_chinese_and_both_dates(store, receipts, tmp_path):
    path = tmp_path / "十二月.csv"
    export_period(store, Period.of_month(Month(2026, 12)), path)

    [sheet] = shown_in_calc(path, tmp_path, f"--infilter={CSV_AS_UTF8}")

    assert sheet[0] == ["收據號碼", "日期", "民國日期", "買受人", "統一編號", "金額", "狀態", "原因"]
    assert sheet[1][:4] == [receipts.issued, "2026-12-13", "115/12/13", "王小明企業社"]
    assert sheet[3][6:] == ["已作廢", "開錯了"]

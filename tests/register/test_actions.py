"""Void, reprint, export and backup on a real register, with the real renderer, viewer and printer."""

import csv
import datetime
import sqlite3
import subprocess
import threading
from pathlib import Path

import openpyxl
import pytest

from dudizirivo.receipts.rendering import load_renderer
from dudizirivo.register.actions import (
    MAX_REASON_CHARS,
    ActionRefused,
    backup_store,
    export_month,
    reprint,
    void_receipt,
)
from dudizirivo.register.journal import Journal
from dudizirivo.register.months import Month
from dudizirivo.register.store import ReceiptStore, StoreError
from tests.support.desktop import opened_by_viewer

BEYOND_EXCEL = 10**20
DECEMBER = Month(2026, 12)


@pytest.fixture
def render(monkeypatch):
    monkeypatch.delenv("DUDIZIRIVO_RENDERER", raising=False)
    return load_renderer()


@pytest.fixture
def december(issue, store):
    """Three receipts of December, one voided, one of November."""
    numbers = [
        issue("王小明企業社", date=(2026, 12, 13), quantities=(2, 1), unit_prices=(650, 120)),
        issue('=HYPERLINK("x")', tax_id="12345678", date=(2026, 12, 1), quantities=(BEYOND_EXCEL,), unit_prices=(3,)),
        issue("作廢的", date=(2026, 12, 2)),
        issue("十一月", date=(2026, 11, 30)),
    ]
    void_receipt(store, numbers[2], "開錯了", render=_render_nothing)
    return numbers


def _render_nothing(job, number, seller, pdf_path, png_path, void_reason=None):
    for path in (pdf_path, png_path):
        open(path, "wb").close()
    return []


def pdf_text(path) -> str:
    return subprocess.run(["pdftotext", str(path), "-"], capture_output=True, text=True, check=True).stdout


def test_a_voided_receipt_is_rendered_again_with_the_mark_and_its_reason(store, issue, render):
    number = issue("王小明企業社")

    record = void_receipt(store, number, "  客戶退貨  ", render=render)

    assert (record.summary.status, record.summary.void_reason) == ("void", "客戶退貨")
    text = pdf_text(record.summary.pdf)
    assert "作廢" in text and "客戶退貨" in text and "王小明企業社" in text and number in text
    assert record.summary.png.read_bytes().startswith(b"\x89PNG")
    with pytest.raises(ActionRefused, match="已經作廢"):
        void_receipt(store, number, "再一次", render=render)


@pytest.mark.parametrize("reason", ["x" * (1 << 20), "x" * (MAX_REASON_CHARS + 1)], ids=["1 MB", "just too long"])
def test_a_reason_too_long_is_refused_and_the_receipt_stays_issued(store, issue, reason):
    number = issue("小明")

    with pytest.raises(ActionRefused, match="作廢原因太長"):
        void_receipt(store, number, reason)

    assert store.receipt(number).summary.status == "issued"
    assert store.rows("SELECT count(*) FROM jobs WHERE void_reason IS NOT NULL") == [(0,)]


def _raise_in_render(job, number, seller, pdf_path, png_path, void_reason=None):
    Path(pdf_path).write_bytes(b"half a PDF")
    raise RuntimeError("the renderer stopped half-way")


def _raise_a_binding_dump(job, number, seller, pdf_path, png_path, void_reason=None):
    raise TypeError(f"render_receipt(): incompatible function arguments. Invoked with: {job!r} {seller!r}" * 50)


def _output_folder_is_a_file(tmp_path):
    (tmp_path / "收據").write_text("a file where the output folder was")


@pytest.mark.parametrize(
    "render_instead, spoil",
    [(None, _output_folder_is_a_file), (_raise_in_render, None), (_raise_a_binding_dump, None)],
    ids=["folder", "renderer", "binding dump"],
)
def test_a_void_whose_files_cannot_be_written_changes_nothing(store, issue, tmp_path, render, render_instead, spoil):
    number = issue("小明")
    pdf = store.receipt(number).summary.pdf
    if spoil:
        spoil(tmp_path)
    else:
        # The files as the worker left them (the issuer renders none).
        pdf.parent.mkdir()
        pdf.write_bytes(b"the receipt as issued")
        files_before = sorted(path.name for path in pdf.parent.iterdir())

    with pytest.raises(ActionRefused, match="收據沒有變更") as refused:
        void_receipt(store, number, "開錯了", render=render_instead)

    assert store.receipt(number).summary.status == "issued"
    assert len(str(refused.value)) < 300 and "\n" not in str(refused.value), "the shop reads one short line"
    if not spoil:
        assert pdf.read_bytes() == b"the receipt as issued"
        assert sorted(path.name for path in pdf.parent.iterdir()) == files_before
        # Nothing of the failed void is left to be finished later: a new one goes through.
        assert void_receipt(store, number, "客戶退貨", render=render).summary.void_reason == "客戶退貨"


def test_a_void_the_register_cannot_record_after_marking_the_files_is_undone_at_once(folders, issue, render):
    number = issue("小明")
    other = sqlite3.connect(folders.receipt_store, isolation_level=None)
    renders = []

    def render_then_lock_the_register(job, number, seller, pdf_path, png_path, void_reason=None):
        # The marked files are written, then another program holds the register; undone, let go.
        warnings = render(job, number, seller, pdf_path, png_path, void_reason=void_reason)
        renders.append(void_reason)
        other.execute("BEGIN IMMEDIATE" if void_reason else "ROLLBACK")
        return warnings

    with other, ReceiptStore(folders.receipt_store, busy_timeout_s=0.2) as impatient:
        with pytest.raises(StoreError, match="鎖住"):
            void_receipt(impatient, number, "開錯了", render=render_then_lock_the_register)

        assert renders == ["開錯了", None]
        assert impatient.receipt(number).summary.status == "issued"
        assert Journal(impatient).interrupted_voids() == []
        assert "作廢" not in pdf_text(impatient.receipt(number).summary.pdf)
    other.close()


def test_reprint_renders_a_missing_file_again_then_opens_it_in_the_default_viewer(store, issue, render, viewer):
    number = issue("王小明企業社")

    pdf = reprint(store, number, render=render)

    assert opened_by_viewer(viewer) == f"{pdf}\n"
    assert "王小明企業社" in pdf_text(pdf)


def test_reprint_with_print_sends_the_receipt_to_the_default_printer(store, issue, render, default_printer):
    number = issue("王小明企業社")

    reprint(store, number, print_it=True, render=render)

    assert len(default_printer.wait_for_printed()) == 1


def test_reprint_refuses_an_unknown_number(store):
    with pytest.raises(ActionRefused, match="找不到收據 115-000404"):
        reprint(store, "115-000404")


def test_the_csv_export_reads_back_with_a_row_per_receipt_and_the_months_total(store, december, tmp_path):
    path = tmp_path / "十二月.csv"

    assert export_month(store, DECEMBER, path) == 3

    assert path.read_bytes().startswith(b"\xef\xbb\xbf"), "a byte-order mark, for Excel"
    with open(path, encoding="utf-8-sig", newline="") as file:
        header, *rows, total = list(csv.reader(file))
    assert header == ["收據號碼", "日期", "民國日期", "買受人", "統一編號", "金額", "狀態", "原因"]
    assert rows == [
        ["115-000001", "2026-12-13", "115/12/13", "王小明企業社", "04595257", "1420", "已開立", ""],
        ["115-000002", "2026-12-01", "115/12/01", '\'=HYPERLINK("x")', "12345678", str(3 * BEYOND_EXCEL), "已開立", ""],
        ["115-000003", "2026-12-02", "115/12/02", "作廢的", "04595257", "1300", "已作廢", "開錯了"],
    ]
    assert total == ["已開立合計", "", "", "", "", str(1420 + 3 * BEYOND_EXCEL), "", ""]


def test_the_xlsx_export_has_receipts_and_items_with_amounts_as_numbers(store, december, tmp_path):
    path = tmp_path / "十二月.xlsx"

    export_month(store, DECEMBER, path)

    workbook = openpyxl.load_workbook(path)
    receipts = [list(row) for row in workbook["收據"].iter_rows(values_only=True)]
    thirteenth = datetime.datetime(2026, 12, 13)
    assert receipts[1] == ["115-000001", thirteenth, "王小明企業社", "04595257", 1420, "已開立", None]
    assert receipts[2][2] == '=HYPERLINK("x")' and workbook["收據"]["C3"].data_type == "s", "text, never a formula"
    assert receipts[2][4] == str(3 * BEYOND_EXCEL), "too big for Excel's numbers: kept whole as text"
    assert receipts[-1][:5] == ["已開立合計", None, None, None, str(1420 + 3 * BEYOND_EXCEL)]
    items = [list(row) for row in workbook["品項"].iter_rows(values_only=True)]
    assert items[1:3] == [
        ["115-000001", thirteenth, "已開立", "品項0", 2, 650, 1300],
        ["115-000001", thirteenth, "已開立", "品項1", 1, 120, 120],
    ]
    assert len(items) == 1 + 2 + 1 + 1 + 1


def test_an_export_to_another_kind_of_file_is_refused(store, tmp_path):
    with pytest.raises(ActionRefused, match=r"\.csv 或 \.xlsx"):
        export_month(store, DECEMBER, tmp_path / "十二月.pdf")


def test_a_backup_made_while_receipts_are_written_is_whole_and_is_not_overwritten_without_force(
    folders, store, issue, tmp_path
):
    for index in range(20):
        issue(f"客戶{index}")
    backup = tmp_path / "usb" / "receipts-backup.db"
    backup.parent.mkdir()
    writing = threading.Thread(target=lambda: [issue(f"同時{index}") for index in range(20)])

    writing.start()
    backup_store(store, backup)
    writing.join()

    with ReceiptStore(backup) as copy:
        copied = copy.count_receipts()
        assert 20 <= copied <= 40 and copy.list_receipts()[-1].buyer == "客戶0"
    assert not backup.with_name(backup.name + "-wal").exists(), "one file"
    with pytest.raises(ActionRefused, match="已經存在.*--force"):
        backup_store(store, backup)
    backup_store(store, backup, force=True)
    with ReceiptStore(backup) as copy:
        assert copy.count_receipts() == 40

"""匯出 asks for the period first: the month shown, the months from one to another, or a year, chosen
from the register's months and years; the save dialog then offers the workbook first, named by the
period, and the file holds that period's receipts."""

import datetime

import openpyxl
import pytest

from dudizirivo.register.export_headings import ISSUED_TOTAL_LABEL
from tests.support.display import needs_display

from .receipt_book import play
from .register import SALES, Sale, make_register
from .tk_file_dialog import FILE_DIALOG, NAME_ENTRY, TYPE_BUTTON, type_name

pytestmark = needs_display

# Beside SALES (115年11月 and 12月): one of January of that year, and one of the year before.
JANUARY = Sale(datetime.date(2026, 1, 15), "一月的", "", 1, 500)
LAST_YEAR = Sale(datetime.date(2025, 12, 31), "去年的", "", 1, 700)
BACKWARDS = "開始的月份 115-12 在結束的月份 115-11 之後，請把較早的月份放在前面。"


def _next(screen, dialog):
    screen.click(lambda _window: dialog.accept_button)


def _export(screen, period, name):
    """Chooses `period` in the period dialog, then writes `name` in the type the save dialog offers
    first; what the dialogs offered and said, and the window's message."""
    screen.click(lambda window: window.commands.buttons["匯出"])
    dialog = screen.dialog()
    offered = screen.ask(lambda _window: (dialog.from_menu.values, dialog.year_menu.values))
    refused = None
    if period == "months":
        screen.choose_in(lambda _window: dialog.from_menu, "115年12月")
        screen.choose_in(lambda _window: dialog.until_menu, "115年11月")
        _next(screen, dialog)
        refused = screen.wait_for(lambda _window: dialog.hint.cget("text"))
        screen.choose_in(lambda _window: dialog.from_menu, "115年11月")
        screen.choose_in(lambda _window: dialog.until_menu, "115年12月")
    else:
        screen.choose_in(lambda _window: dialog.year_menu, "115年")
    # Choosing in a menu chose its kind of period.
    kind = screen.ask(lambda _window: dialog.kind.get())
    _next(screen, dialog)
    screen.wait_shown(FILE_DIALOG)
    suggested = screen.ask(
        lambda window: (
            str(window.root.tk.call(NAME_ENTRY, "get")),
            str(window.root.tk.call(TYPE_BUTTON, "cget", "-text")),
        )
    )
    type_name(screen, name)
    message = screen.wait_for(lambda window: "已匯出" in window.message.text and window.message.text)
    return offered, refused, kind, suggested, message


def _buyers(workbook):
    rows = openpyxl.load_workbook(workbook).worksheets[0].iter_rows(min_row=2, values_only=True)
    return [row[2] for row in rows if row[0] != ISSUED_TOTAL_LABEL]


@pytest.mark.parametrize(
    "period, title, buyers",
    [
        ("months", "115年11月至12月", [sale.buyer for sale in SALES]),
        ("year", "115年", [sale.buyer for sale in SALES] + [JANUARY.buyer]),
    ],
)
def test_a_run_of_months_or_a_year_is_chosen_and_exported_under_its_title(tmp_path, period, title, buyers):
    folders = make_register(tmp_path, (*SALES, JANUARY, LAST_YEAR))

    offered, refused, kind, suggested, message = play(folders.data, _export, period, str(tmp_path / "export"))

    assert offered == (["115年12月", "115年11月", "115年01月", "114年12月"], ["115年", "114年"])
    assert refused == (BACKWARDS if period == "months" else None)
    assert kind == period
    assert suggested[0] == f"收據-{title}" and suggested[1].startswith("Excel 活頁簿")
    written = tmp_path / "export.xlsx"
    assert message == f"已匯出 {title} 的 {len(buyers)} 張收據到 {written}。"
    assert _buyers(written) == buyers

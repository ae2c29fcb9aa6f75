"""開啟, 列印, 作廢 and 匯出 in the 收據簿 window, clicked and typed with real X events, on a real
register; printing goes through a private CUPS scheduler to a virtual PDF printer."""

import csv
import subprocess
import time

import openpyxl
import pytest

from dudizirivo.receipts.rendering import RENDERER_VARIABLE
from dudizirivo.register.store import ReceiptStore
from dudizirivo.register_window.receipt_book_window import RELOAD_MS
from dudizirivo.shell.opening import NO_VIEWER_MESSAGE
from tests.host import fake_renderer
from tests.support.desktop import opened_by_viewer
from tests.support.display import needs_display
from tests.support.window_driver import open_dialog

from .receipt_book import play
from .tk_file_dialog import FILE_DIALOG

pytestmark = needs_display

REASON = "客人退貨"


def _void(screen, confirmed):
    screen.click_row(1)
    screen.click(lambda window: window.commands.buttons["作廢"])
    asking = screen.dialog()
    screen.click(lambda _window: asking.accept_button)
    refused_empty = screen.wait_for(lambda _window: asking.hint.cget("text"))
    screen.click(lambda _window: asking.entry)
    screen.type(REASON)
    screen.key("Return")
    confirming = screen.wait_for(lambda window: (dialog := open_dialog(window.root)) is not asking and dialog)
    question = screen.ask(lambda _window: confirming.winfo_children()[0].cget("text"))
    screen.click(lambda _window: confirming.accept_button if confirmed else confirming.cancel_button)
    if confirmed:
        screen.wait_for(lambda window: window.message.text == "收據 115-000003 已作廢。")
    else:
        screen.wait_for(lambda window: open_dialog(window.root) is None)
    return refused_empty, question, screen.rows()[1]


@pytest.mark.parametrize("confirmed", [True, False], ids=["confirmed", "cancelled"])
def test_void_asks_the_reason_then_confirms_then_marks_the_receipt(register, confirmed):
    refused_empty, question, row = play(register.data, _void, confirmed)

    assert refused_empty == "請寫下作廢的原因。"
    assert "115-000003" in question and REASON in question
    with ReceiptStore(register.receipt_store) as store:
        summary = store.receipt("115-000003").summary
    if confirmed:
        assert row == (("115-000003", "115/12/05", "陳美麗", "", "190", "已作廢"), ("void",))
        assert (summary.status, summary.void_reason) == ("void", REASON)
        assert "作廢" in _pdf_text(summary.pdf)
    else:
        assert row[0][5] == "已開立"
        assert (summary.status, summary.void_reason) == ("issued", None)


def _void_then_close(screen):
    screen.click_row(1)
    screen.click(lambda window: window.commands.buttons["作廢"])
    asking = screen.dialog()
    screen.click(lambda _window: asking.entry)
    screen.type(REASON)
    screen.key("Return")
    confirming = screen.wait_for(lambda window: (dialog := open_dialog(window.root)) is not asking and dialog)
    screen.click(lambda _window: confirming.accept_button)
    screen.wait_for(lambda window: window.background.busy)
    screen.close()


def test_closing_the_window_during_a_void_lets_the_void_finish(register, monkeypatch):
    # A slow renderer keeps the void under way when the close arrives.
    monkeypatch.setenv(RENDERER_VARIABLE, fake_renderer.STAND_IN)
    monkeypatch.setenv(fake_renderer.RENDER_DELAY_VARIABLE, "1.5")

    play(register.data, _void_then_close)

    with ReceiptStore(register.receipt_store) as store:
        summary = store.receipt("115-000003").summary
    assert (summary.status, summary.void_reason) == ("void", REASON)
    assert REASON in summary.pdf.read_text()


def _export(screen, month, path):
    screen.choose_month(month)
    screen.click(lambda window: window.commands.buttons["匯出"])
    # The period: the month shown, as the dialog offers first.
    asking = screen.dialog()
    screen.click(lambda _window: asking.accept_button)
    screen.wait_shown(FILE_DIALOG)
    # Select the suggested name, then type over it.
    screen.key("ctrl+slash")
    screen.type(str(path))
    screen.key("Return")
    return screen.wait_for(lambda window: "已匯出" in window.message.text and window.message.text)


@pytest.mark.parametrize("suffix", [".csv", ".xlsx"])
def test_export_writes_the_chosen_month_to_the_file_named_in_the_save_dialog(register, tmp_path, suffix):
    path = tmp_path / f"十二月{suffix}"

    message = play(register.data, _export, "115年12月", path)

    assert message == f"已匯出 115年12月 的 3 張收據到 {path}。"
    if suffix == ".csv":
        with path.open(encoding="utf-8-sig", newline="") as file:
            rows = list(csv.reader(file))
    else:
        rows = [
            [cell for cell in row] for row in openpyxl.load_workbook(path).worksheets[0].iter_rows(values_only=True)
        ]
    numbers = [row[0] for row in rows if str(row[0]).startswith("115-")]
    assert numbers == ["115-000004", "115-000003", "115-000002"] or sorted(numbers) == sorted(
        ["115-000004", "115-000003", "115-000002"]
    )


def _press_without_choice(screen, button):
    screen.click(lambda window: window.commands.buttons[button])
    screen.wait_for(lambda window: window.message.text.startswith("請先"))
    # The list reloads itself now and then; the message stays until the next act.
    time.sleep(RELOAD_MS / 1000 + 0.5)
    return screen.message()


@pytest.mark.parametrize(
    "button, message",
    [("開啟", "請先在清單中選擇一張收據。"), ("列印", "請先在清單中選擇一張收據。")],
)
def test_an_act_without_its_choice_says_what_to_choose(register, button, message):
    assert play(register.data, _press_without_choice, button) == message


def _act_after_a_warning(screen, act):
    screen.click(lambda window: window.commands.buttons["開啟"])
    screen.wait_for(lambda window: window.message.text == "請先在清單中選擇一張收據。")
    if act == "row":
        screen.click_row(2)
        screen.wait_for(lambda window: window.list.selected() is not None)
    elif act == "search":
        screen.click(lambda window: window.filters.search)
        screen.type("林")
        screen.wait_for(lambda window: len(window.list.tree.get_children()) == 1)
    else:
        screen.choose_month("115年11月")
    return screen.message()


@pytest.mark.parametrize("act", ["row", "search", "month"])
def test_a_message_goes_at_the_next_action(register, act):
    assert play(register.data, _act_after_a_warning, act) == ""


def _open_or_print(screen, button, done):
    screen.click_row(0)
    screen.click(lambda window: window.commands.buttons[button])
    return screen.wait_for(lambda window: window.message.text == done and window.message.text)


def test_open_shows_the_receipt_in_the_default_viewer(register, viewer):
    play(register.data, _open_or_print, "開啟", "已開啟收據 115-000004。")

    with ReceiptStore(register.receipt_store) as store:
        pdf = store.receipt("115-000004").summary.pdf
    assert opened_by_viewer(viewer) == f"{pdf}\n"


def _open_without_viewer(screen):
    screen.click_row(0)
    screen.click(lambda window: window.commands.buttons["開啟"])
    return screen.wait_for(lambda window: "PDF 閱讀程式" in window.message.text and window.message.text)


def test_open_without_a_pdf_viewer_says_what_to_install(register, desktop):
    message = play(register.data, _open_without_viewer)

    with ReceiptStore(register.receipt_store) as store:
        pdf = store.receipt("115-000004").summary.pdf
    assert message == NO_VIEWER_MESSAGE.format(path=pdf)


def test_print_sends_the_receipt_to_the_default_printer(register, default_printer):
    play(register.data, _open_or_print, "列印", "收據 115-000004 已送到印表機。")

    assert len(default_printer.wait_for_printed()) == 1


def _pdf_text(path):
    return subprocess.run(["pdftotext", "-enc", "UTF-8", str(path), "-"], capture_output=True, text=True).stdout

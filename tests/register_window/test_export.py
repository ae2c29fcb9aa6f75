"""匯出 writes the file type chosen in the save dialog, and never replaces a file without asking:
Tk's save dialog asks about the name it gives back, and the window itself about a name it gives an
extension to."""

import csv

import openpyxl
import pytest

from dudizirivo.register_window.export_choice import dialog_options, export_path
from tests.support.display import needs_display

from .receipt_book import play
from .tk_file_dialog import CANCEL_BUTTON, FILE_DIALOG, TK_QUESTION, TYPE_BUTTON, menu_entry_centre, type_name

CSV_TYPE, EXCEL_TYPE = "CSV 檔案（Excel 可開啟）", "Excel 活頁簿"
OLD = b"an earlier export"


def _name_in_dialog(screen, file_type, name):
    """Exports 115年12月: the month shown, in the period dialog; in the save dialog, chooses
    `file_type`, then types `name` and Enter."""
    screen.choose_month("115年12月")
    screen.click(lambda window: window.commands.buttons["匯出"])
    asking = screen.dialog()
    screen.click(lambda _window: asking.accept_button)
    screen.wait_shown(FILE_DIALOG)
    screen.click_tk(TYPE_BUTTON)
    menu = f"{TYPE_BUTTON}.m"
    screen.wait_shown(menu)
    screen.click_at(*screen.ask(lambda window: menu_entry_centre(window, menu, file_type)))
    # The type offered first may be the one chosen: the menu gone tells that the click was taken.
    screen.wait_gone(menu)
    screen.wait_for(lambda window: str(window.root.tk.call(TYPE_BUTTON, "cget", "-text")).startswith(file_type))
    type_name(screen, name)


def _export(screen, file_type, name):
    _name_in_dialog(screen, file_type, name)
    return screen.wait_for(lambda window: "已匯出" in window.message.text and window.message.text)


@needs_display
@pytest.mark.parametrize(
    "file_type, suffix",
    [(CSV_TYPE, ".csv"), (EXCEL_TYPE, ".xlsx")],
    ids=["csv", "xlsx"],
)
def test_the_type_chosen_in_the_save_dialog_is_written_under_its_extension(register, tmp_path, file_type, suffix):
    message = play(register.data, _export, file_type, str(tmp_path / "十二月"))

    written = tmp_path / f"十二月{suffix}"
    assert message == f"已匯出 115年12月 的 3 張收據到 {written}。"
    assert [path.name for path in tmp_path.glob("十二月*")] == [written.name]
    if suffix == ".csv":
        with written.open(encoding="utf-8-sig", newline="") as file:
            assert next(csv.reader(file))[0] == "收據號碼"
    else:
        assert openpyxl.load_workbook(written).worksheets[0]["A1"].value == "收據號碼"


def _refuse_tk_question(screen, name):
    _name_in_dialog(screen, EXCEL_TYPE, name)
    screen.wait_shown(TK_QUESTION)
    screen.click_tk(f"{TK_QUESTION}.no")
    screen.wait_gone(TK_QUESTION)
    screen.click_tk(CANCEL_BUTTON)
    screen.wait_gone(FILE_DIALOG)
    return screen.message()


@needs_display
def test_the_save_dialog_asks_before_it_names_an_existing_file_of_the_chosen_type(register, tmp_path):
    existing = tmp_path / "十二月.xlsx"
    existing.write_bytes(OLD)

    message = play(register.data, _refuse_tk_question, str(tmp_path / "十二月"))

    assert message == ""
    assert existing.read_bytes() == OLD


def _answer_window_question(screen, name, answer):
    _name_in_dialog(screen, EXCEL_TYPE, name)
    question = screen.dialog()
    text = screen.ask(lambda _window: question.winfo_children()[0].cget("text"))
    screen.click(lambda _window: question.accept_button if answer == "是" else question.cancel_button)
    if answer == "是":
        screen.wait_for(lambda window: "已匯出" in window.message.text)
    else:
        screen.wait_for(lambda window: not question.winfo_exists())
    return text


@needs_display
@pytest.mark.parametrize("answer", ["是", "否"])
def test_a_name_the_window_gives_an_extension_to_is_asked_about_before_it_is_replaced(register, tmp_path, answer):
    # The dialog takes ".2026" for an extension and gives the name back as it is.
    existing = tmp_path / "月報.2026.xlsx"
    existing.write_bytes(OLD)

    question = play(register.data, _answer_window_question, str(tmp_path / "月報.2026"), answer)

    assert question == f"檔案 {existing} 已經存在，要取代它嗎？"
    if answer == "是":
        assert openpyxl.load_workbook(existing).worksheets[0]["A1"].value == "收據號碼"
    else:
        assert existing.read_bytes() == OLD
    assert not (tmp_path / "月報.2026").exists()


@pytest.mark.parametrize(
    "chosen, file_type, written",
    [
        ("/月報/十二月", EXCEL_TYPE, "/月報/十二月.xlsx"),
        ("/月報/十二月", CSV_TYPE, "/月報/十二月.csv"),
        ("/月報/十二月", "", "/月報/十二月.xlsx"),  # no type reported: the first one
        ("/月報/十二月.CSV", EXCEL_TYPE, "/月報/十二月.CSV"),  # an extension typed wins
        ("/月報/115.12", CSV_TYPE, "/月報/115.12.csv"),
    ],
)
def test_the_written_file_keeps_a_typed_extension_and_otherwise_takes_the_types(chosen, file_type, written):
    assert str(export_path(chosen, file_type)) == written


@pytest.mark.parametrize(
    "system, options",
    [("x11", {}), ("win32", {"defaultextension": ".xlsx"}), ("aqua", {"defaultextension": ".xlsx"})],
)
def test_only_the_native_dialogs_are_given_a_default_extension(system, options):
    # A default extension given to Tk's own dialog wins over the type chosen in it.
    assert dialog_options(system) == options

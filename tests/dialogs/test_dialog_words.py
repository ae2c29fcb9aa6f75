"""Tk's own dialogs speak Traditional Chinese and wear the windows' dark colours in every window of the
program: the words as Tk itself looks them up, in each kind of window as the program makes it; then the
real dialogs on screen, each answered with its own Chinese buttons, none asking for a word that has no
translation."""

import os

import pytest

from dudizirivo.files.folders import CONFIG_DIR_VARIABLE, DATA_DIR_VARIABLE, LOG_DIR_VARIABLE
from tests.support.display import needs_display
from tests.support.main_window import Setup, run_scenario
from tests.support.window_process import run_in_window_process

from .tk_dialogs import (
    FILE_DIALOG,
    FOLDER_CHOOSER,
    MESSAGE_BOX,
    dialog_facts,
    missing_words,
    press,
    record_missing_words,
    rgb,
    texts,
    type_into,
    when_shown,
)

pytestmark = needs_display

CHINESE_BUTTONS = {"&Yes": "是(&Y)", "&No": "否(&N)", "&Cancel": "取消(&C)", "&OK": "確定(&O)"}
# customtkinter's dark panel colour, #2b2b2b, in the 16 bits per channel Tk gives.
PANEL_RGB = (0x2B2B, 0x2B2B, 0x2B2B)


def _own_folders(folder):
    for variable, name in ((DATA_DIR_VARIABLE, "data"), (CONFIG_DIR_VARIABLE, "config"), (LOG_DIR_VARIABLE, "log")):
        os.environ[variable] = os.path.join(folder, name)


def _facts_at_event_loop(run_window):
    """Runs the program's own start of a window, with its event loop replaced by a look at the
    dialog facts; returns them."""
    import customtkinter

    facts = {}

    def look_and_close(app, *_args, **_options):
        facts.update(dialog_facts(app))
        app.destroy()

    customtkinter.CTk.mainloop = look_and_close
    run_window()
    return facts


def receipt_window_scenario(window):
    return dialog_facts(window.app)


def register_window_facts(folder):
    _own_folders(folder)
    from dudizirivo.register_window import run_register_window

    return _facts_at_event_loop(run_register_window)


def setup_window_facts(folder):
    _own_folders(folder)
    from dudizirivo.setup_window.app import run_setup_window

    return _facts_at_event_loop(run_setup_window)


def shop_message_facts(_folder):
    """The box the program shows before or without a window, shown for real and answered."""
    from tkinter import messagebox

    from dudizirivo.windows.shop_messages import tell_the_shop

    shown = messagebox.showinfo
    facts, problems = {}, []

    def showinfo(title, message, *, parent, **options):
        def answer(dialog):
            facts.update(dialog_facts(parent), buttons=texts(parent, dialog, "TButton"))
            press(parent, dialog, "確定(O)", problems)

        when_shown(parent, MESSAGE_BOX, answer)
        return shown(title, message, parent=parent, **options)

    messagebox.showinfo = showinfo
    tell_the_shop("測試訊息")
    return facts | {"problems": problems}


WINDOW_KINDS = {
    "receipt window": lambda folder: run_scenario(receipt_window_scenario, setup=Setup(stand_alone=True)).result,
    "收據簿": lambda folder: run_in_window_process(register_window_facts, folder),
    "店家資料 (also the first start's)": lambda folder: run_in_window_process(setup_window_facts, folder),
    "軟體提示 before a window": lambda folder: run_in_window_process(shop_message_facts, folder),
}
# The shop's message box is shown for real, and answered with its one button.
ALSO_SEEN = {"軟體提示 before a window": {"buttons": ["確定(O)"], "problems": []}}


@pytest.mark.parametrize("kind", WINDOW_KINDS)
def test_tk_finds_chinese_button_words_and_the_dark_panel_in_every_kind_of_window(kind, tmp_path):
    facts = WINDOW_KINDS[kind](str(tmp_path))

    assert facts == {"words": CHINESE_BUTTONS, "background": PANEL_RGB} | ALSO_SEEN.get(kind, {})


def every_dialog(folder):
    """Shows each kind of Tk dialog in a program window and answers it; returns what each showed."""
    from tkinter import filedialog, messagebox

    from dudizirivo.windows.program_window import make_program_window

    root = make_program_window("對話框", "dudizirivo-dialogs")
    root.update()
    record_missing_words(root)
    seen, problems = {}, []

    def answer(name, button, dialog_class=MESSAGE_BOX, then=None):
        def act(dialog):
            seen[name] = {kind: texts(root, dialog, kind) for kind in ("TLabel", "TCheckbutton", "TButton")}
            if dialog_class == MESSAGE_BOX:
                seen[name]["background"] = rgb(root, root.tk.call(dialog, "cget", "-background"))
            if then is not None:
                then(dialog)
            press(root, dialog, button, problems)

        when_shown(root, dialog_class, act)

    message_boxes = {
        "ok": (messagebox.showinfo, "確定(O)"),
        "okcancel": (messagebox.askokcancel, "取消(C)"),
        "yesno": (messagebox.askyesno, "否(N)"),
        "yesnocancel": (messagebox.askyesnocancel, "取消(C)"),
        "retrycancel": (messagebox.askretrycancel, "取消(C)"),
        "abortretryignore": (
            lambda title, message, **options: messagebox.Message(
                title=title, message=message, type=messagebox.ABORTRETRYIGNORE, **options
            ).show(),
            "略過(I)",
        ),
    }
    for name, (show, button) in message_boxes.items():
        answer(name, button)
        show("對話框", "要繼續嗎？", parent=root)

    def open_a_missing_file(dialog):
        type_into(root, dialog, "沒有這張.png")
        answer("open: a missing file", "確定(O)")
        press(root, dialog, "開啟(O)", problems)

    answer("open", "取消(C)", FILE_DIALOG, then=open_a_missing_file)
    filedialog.askopenfilename(parent=root, title="選擇印章圖檔", initialdir=folder, filetypes=[("PNG 圖檔", "*.png")])

    def save_over_a_file(dialog):
        answer("save: overwrite", "否(N)")
        press(root, dialog, "儲存(S)", problems)

    answer("save", "取消(C)", FILE_DIALOG, then=save_over_a_file)
    filedialog.asksaveasfilename(
        parent=root, title="匯出", initialdir=folder, initialfile="十二月.csv", filetypes=[("CSV 檔案", "*.csv")]
    )

    answer("folder", "取消(C)", FOLDER_CHOOSER)
    filedialog.askdirectory(parent=root, initialdir=folder)

    missing = missing_words(root)
    root.destroy()
    return {"seen": seen, "problems": problems, "missing words": missing}


def _message_box(buttons, message="要繼續嗎？"):
    return {"TLabel": [message], "TCheckbutton": [], "TButton": buttons, "background": PANEL_RGB}


def test_each_tk_dialog_shows_chinese_words_on_the_dark_panel_and_asks_for_no_untranslated_word(tmp_path):
    (tmp_path / "十二月.csv").write_text("")
    folder = str(tmp_path)

    shown = run_in_window_process(every_dialog, folder)

    file_dialog = {
        "TLabel": ["資料夾(D)：", "檔案名稱(N)：", "檔案類型(T)："],
        "TCheckbutton": ["顯示隱藏的檔案和資料夾(H)"],
    }
    assert (shown["problems"], shown["missing words"]) == ([], [])
    assert shown["seen"] == {
        "ok": _message_box(["確定(O)"]),
        "okcancel": _message_box(["確定(O)", "取消(C)"]),
        "yesno": _message_box(["是(Y)", "否(N)"]),
        "yesnocancel": _message_box(["是(Y)", "否(N)", "取消(C)"]),
        "retrycancel": _message_box(["重試(R)", "取消(C)"]),
        "abortretryignore": _message_box(["中止(A)", "重試(R)", "略過(I)"]),
        "open": file_dialog | {"TButton": ["開啟(O)", "取消(C)"]},
        "open: a missing file": _message_box(["確定(O)"], f"找不到這個檔案：\n{folder}/沒有這張.png"),
        "save": file_dialog | {"TButton": ["儲存(S)", "取消(C)"]},
        "save: overwrite": _message_box(["是(Y)", "否(N)"], f"這個檔案已經存在：\n{folder}/十二月.csv\n要覆蓋它嗎？"),
        "folder": {
            "TLabel": ["資料夾(D)：", "選取(S)："],
            "TCheckbutton": ["顯示隱藏的資料夾(H)"],
            "TButton": ["確定(O)", "取消(C)"],
        },
    }

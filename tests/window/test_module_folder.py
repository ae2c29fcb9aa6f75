"""The module's folder and the user's home are used as the OS names them, whatever their bytes,
and a missing header logo costs one message."""

import os
import shutil

import pytest

from tests.support import main_window_widgets as parts
from tests.support.display import needs_display
from tests.support.window_process import run_in_window_process

pytestmark = needs_display

# 收據 as a Big5 system names a folder: not UTF-8, so Python holds it with lone surrogates.
BIG5_NAME = os.fsdecode("收據".encode("big5"))
OUTPUT_TAIL = "pelicanworks/免用統一發票收據"


def _copy_of_the_module(root, leave_out=()):
    import model

    source = os.path.dirname(os.path.abspath(model.__file__))
    shutil.copytree(source, os.path.join(root, "model"), ignore=shutil.ignore_patterns("__pycache__", *leave_out))


def _window_from(module_root, home):
    import sys
    import types

    import customtkinter

    os.environ["HOME"] = home
    sys.path.insert(0, module_root)
    from model import GUI as gui_module
    from tests.support.host_doubles import recording_mappings
    from tests.support.main_window import run_gui

    started = []
    gui_module.subprocess = types.SimpleNamespace(Popen=lambda args, **options: started.append(args))
    icons = []
    real_iconphoto = customtkinter.CTk.iconphoto

    def iconphoto(app, default, *images):
        icons.append(len(images))
        return real_iconphoto(app, default, *images)

    customtkinter.CTk.iconphoto = iconphoto
    facts = {}

    def use(app):
        header = parts.header(app).winfo_children()
        facts["header"] = [parts.image_name(w) for w in header if isinstance(w, customtkinter.CTkButton)]
        facts["image buttons"] = [parts.image_name(button) for button in parts.icon_panel(app).winfo_children()[:-1]]
        for button in parts.icon_panel(app).winfo_children()[:-1]:
            if parts.image_name(button) == "資料夾.png":
                button.invoke()
        parts.output_panel(app).winfo_children()[1].invoke()
        app.destroy()

    log = []
    _, printed = run_gui(*recording_mappings(log), use)
    jobs = [item for kind, name, op, item in log if (kind, name, op) == ("queue", "get_receipt", "put") and item]
    return {
        "module file": gui_module.__file__,
        "printed": printed.splitlines()[:-1],  # the last line is the echoed job
        "icons": icons,
        "folders": [job["存檔路徑"] for job in jobs] + [args[1] for args in started],
        **facts,
    }


WHOLE_HEADER = ["logo.png", "logo(僅文字).png"]
IMAGE_BUTTONS = ["資料夾.png", "日曆001.png", "問號001.png"]


@pytest.mark.parametrize("big5_folder", ["module", "home"])
def test_a_folder_whose_name_is_not_utf8_is_used_as_the_os_names_it(tmp_path, big5_folder):
    module_root = str(tmp_path / (BIG5_NAME if big5_folder == "module" else "app"))
    home = str(tmp_path / (BIG5_NAME if big5_folder == "home" else "home"))
    os.makedirs(home)
    _copy_of_the_module(module_root)
    seen = run_in_window_process(_window_from, module_root, home)
    assert seen["module file"].startswith(module_root)
    assert seen["printed"] == []
    assert seen["icons"] == [1]
    assert (seen["header"], seen["image buttons"]) == (WHOLE_HEADER, IMAGE_BUTTONS)
    assert seen["folders"] == [f"{home}/{OUTPUT_TAIL}/", f"{home}/{OUTPUT_TAIL}"]


def test_a_missing_logo_file_prints_one_message_and_leaves_the_icon(tmp_path):
    module_root = str(tmp_path / "app")
    _copy_of_the_module(module_root, leave_out=["logo.png"])
    seen = run_in_window_process(_window_from, module_root, str(tmp_path))
    missing = os.path.join(module_root, "model", "格式範本", "logo.png")
    assert seen["printed"] == [f"[Errno 2] No such file or directory: '{missing}'"]
    assert seen["icons"] == [1]
    assert (seen["header"], seen["image buttons"]) == ([], IMAGE_BUTTONS)

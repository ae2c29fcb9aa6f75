"""A header image that cannot be opened costs the header, never the rest of the window."""

import os

import pytest

from tests.support import main_window_widgets as parts
from tests.support.display import needs_display
from tests.support.host_doubles import recording_mappings
from tests.support.main_window import run_gui
from tests.support.window_process import run_in_window_process

from .refresh_probe import RefreshProbe, run_step

pytestmark = needs_display


def _window_without(missing_file):
    import errno

    import customtkinter
    from PIL import Image

    raised = []
    real_open = Image.open

    def open_image(file, *args, **kwargs):
        if isinstance(file, (str, os.PathLike)) and os.fspath(file).endswith(missing_file):
            error = FileNotFoundError(errno.ENOENT, os.strerror(errno.ENOENT), os.fspath(file))
            raised.append(str(error))
            raise error
        return real_open(file, *args, **kwargs)

    Image.open = open_image
    probe = RefreshProbe().install()
    facts = {}

    def type_row(app):
        parts.fill_item_row(app, 0, "咖啡豆", "2", "150")
        probe.after_next_run(app, inspect)

    def inspect(app):
        header = parts.header(app).winfo_children()
        icon_panel = parts.icon_panel(app).winfo_children()
        output_button, date_switch = parts.output_panel(app).winfo_children()[1:]
        facts["header"] = [
            parts.image_name(widget) if isinstance(widget, customtkinter.CTkButton) else widget.cget("text")
            for widget in header
        ]
        facts["rest"] = {
            "image buttons": [parts.image_name(button) for button in icon_panel[:-1]],
            "template menu": icon_panel[-1].get(),
            "output button": output_button.cget("text"),
            "date switch": date_switch.get(),
            "stamp boxes": [box.cget("text") for box in parts.total_line(app).winfo_children()[1:]],
            "buyer fields": len(parts.buyer_panel(app).winfo_children()),
            "row 0": parts.item_rows(app)[0],
            "total line": parts.total_text(app),
        }
        app.destroy()

    _, printed = run_gui(*recording_mappings([]), lambda app: run_step(app, type_row))
    return {"raised": raised, "printed": printed, **facts}


WHOLE_REST = {
    "image buttons": ["資料夾.png", "日曆001.png", "問號001.png"],
    "template menu": "一般格式",
    "output button": "輸出單據",
    "date switch": "on",
    "stamp boxes": ["免用統一發票章", "負責人章\u3000\u3000\u3000"],
    "buyer fields": 4,
    "row 0": ["咖啡豆", "2", "150", "300 元"],
    "total line": "總額300元",
}


@pytest.mark.parametrize(
    "missing_file, header",
    [("logo.png", []), ("logo(僅文字).png", ["logo.png"])],
    ids=["square logo", "text logo"],
)
def test_missing_header_image_prints_one_message_and_ends_only_the_header(error_log_folder, missing_file, header):
    result = run_in_window_process(_window_without, missing_file)
    assert len(result["raised"]) == 1
    assert result["printed"] == result["raised"][0] + "\n"
    assert result["header"] == header
    assert result["rest"] == WHOLE_REST
    assert not error_log_folder.exists(), "the refresh logged an error"

import pytest
from PIL import Image

from tests.support.display import needs_display
from tests.support.gestures import click
from tests.support.window_process import run_in_window

pytestmark = needs_display


def make_icon(path):
    Image.new("RGBA", (64, 64), (200, 40, 40, 255)).save(path)
    return str(path)


def text_button_case(root):
    import customtkinter

    from pelicanworks_model import Customtkinter_Model

    buttons = Customtkinter_Model().Set_Button()
    pressed = []
    buttons.add_button(
        root,
        button_name="輸出單據",
        text="輸出單據",
        button_event=lambda: pressed.append(1),
        size=(25, 25),
        padx=50,
        pady=10,
        sticky="",
        width=140,
    )
    buttons.add_button(root, text="unnamed", row=1)
    button = root.grid_slaves(row=0, column=0)[0]
    click(button)
    buttons.configure("輸出單據", text="輸出中..")
    theme_colour = customtkinter.ThemeManager.theme["CTkButton"]["fg_color"]
    return {
        "pressed": pressed,
        "text": buttons.cget("輸出單據", "text"),
        "label": button._text_label.cget("text"),
        "width": buttons.cget("輸出單據", "width"),
        "default_width": root.grid_slaves(row=1, column=0)[0].cget("width"),
        "grid": {k: str(v) for k, v in button.grid_info().items() if k in ("padx", "pady", "sticky")},
        "theme_colour": button.cget("fg_color") == theme_colour,
    }


def test_text_button_runs_its_event_and_is_reached_by_name():
    result = run_in_window(text_button_case)
    assert result == {
        "pressed": [1],
        "text": "輸出中..",
        "label": "輸出中..",
        "width": 140,
        "default_width": 140,
        "grid": {"padx": "50", "pady": "10", "sticky": ""},
        "theme_colour": True,
    }


def icon_button_case(root, icon_path):
    from pelicanworks_model import Customtkinter_Model

    buttons = Customtkinter_Model().Set_Button()
    buttons.add_button(
        root,
        button_name="日曆",
        image_path=icon_path,
        button_event=print,
        size=(25, 25),
        padx=(128, 105),
        row=0,
        column=0,
        fg_color="transparent",
    )
    return {
        "text": buttons.cget("日曆", "text"),
        "image_size": buttons.cget("日曆", "image").cget("size"),
        "width": buttons.cget("日曆", "width"),
        "fg_color": buttons.cget("日曆", "fg_color"),
        "command": buttons.cget("日曆", "command") is print,
    }


def test_icon_button_shows_only_the_icon_at_the_given_size(tmp_path):
    result = run_in_window(icon_button_case, make_icon(tmp_path / "icon.png"))
    assert result["text"] == ""
    assert result["image_size"] == (25, 25)
    assert 25 < result["width"] <= 40
    assert result["fg_color"] == "transparent"
    assert result["command"]


def unknown_name_case(root):
    from pelicanworks_model import Customtkinter_Model

    buttons = Customtkinter_Model().Set_Button()
    buttons.add_button(root, button_name="輸出單據", text="輸出單據")
    with pytest.raises(KeyError, match="no button named '不存在'"):
        buttons.cget("不存在", "text")
    with pytest.raises(KeyError, match="no button named '不存在'"):
        buttons.configure("不存在", text="x")


def test_unknown_button_name_says_which_name():
    run_in_window(unknown_name_case)


def repeated_configure_case(root):
    import customtkinter

    from pelicanworks_model import Customtkinter_Model

    toolkit_calls = []
    toolkit_configure = customtkinter.CTkButton.configure

    def counting_configure(self, require_redraw=False, **options):
        toolkit_calls.append(options)
        return toolkit_configure(self, require_redraw=require_redraw, **options)

    buttons = Customtkinter_Model().Set_Button()
    buttons.add_button(root, button_name="輸出單據", text="輸出單據")
    customtkinter.CTkButton.configure = counting_configure
    for _ in range(3):
        buttons.configure("輸出單據", text="輸出單據")
    unchanged_calls = len(toolkit_calls)
    buttons.configure("輸出單據", text="輸出中.", fg_color="transparent")
    buttons.configure("輸出單據", text="輸出中.", fg_color="#3B8ED0")
    return unchanged_calls, toolkit_calls, buttons.cget("輸出單據", "fg_color")


def test_configure_skips_the_toolkit_when_nothing_changes():
    unchanged_calls, toolkit_calls, colour = run_in_window(repeated_configure_case)
    assert unchanged_calls == 0
    assert toolkit_calls == [
        {"text": "輸出中.", "fg_color": "transparent"},
        {"text": "輸出中.", "fg_color": "#3B8ED0"},
    ]
    assert colour == "#3B8ED0"

"""The main window as built: which widgets stand where, with which options."""

import os

import customtkinter
import pytest

from tests.support import main_window_widgets as parts
from tests.support.display import needs_display
from tests.support.host_doubles import recording_mappings
from tests.support.main_window import run_gui
from tests.support.window_process import run_in_window_process

from .refresh_probe import run_step
from .widget_facts import FontRecorder, describe, grid, place

pytestmark = needs_display

UI_FONT = "Microsoft JhengHei"
PANEL = "#2b2b2b"
TEMPLATE_FOLDER = "格式範本"


def _built_window():
    from model import GUI as gui_module

    fonts = FontRecorder().install()
    records = []
    make_record = gui_module.Parameters

    def recording_parameters():
        record = make_record()
        # Off at first: only the switch's own call during construction can turn it on.
        record.parameters["顯示日期"] = False
        records.append(record)
        return record

    gui_module.Parameters = recording_parameters
    options_when_shown = {}
    make_window = customtkinter.CTk.__init__

    def window_noting_options_when_shown(app, *args, **kwargs):
        make_window(app, *args, **kwargs)

        def shown(event):
            if event.widget is app and not options_when_shown:
                options_when_shown.update(records[0].parameters if records else {"no options yet": True})

        app.bind("<Map>", shown, add="+")

    customtkinter.CTk.__init__ = window_noting_options_when_shown
    facts = {}

    def inspect(app):
        facts.update(_window_facts(app, fonts, os.path.dirname(os.path.abspath(gui_module.__file__))))
        app.destroy()

    run_gui(*recording_mappings([]), lambda app: run_step(app, inspect))
    return {**facts, "options when shown": options_when_shown, "records made": len(records)}


def _window_facts(app, fonts, module_folder):
    def children(parent):
        return [describe(widget, fonts, module_folder) for widget in parent.winfo_children()]

    rows = parts.row_frames(app)
    return {
        "window": {
            "resizable": tuple(bool(flag) for flag in app.resizable()),
            "column weights": [app.grid_columnconfigure(column)["weight"] for column in range(3)],
        },
        "app": children(app),
        **{name: children(frame) for name, frame in rows.items()},
        "AA panel": children(rows["AA"].winfo_children()[0]),
        "header": children(parts.header(app)),
        "icon panel": children(parts.icon_panel(app)),
        "total line": children(parts.total_line(app)),
        "item table": _item_table_facts(app),
        "buyer fields": _field_labels(parts.buyer_panel(app)),
        "image buttons on screen": _image_buttons_on_screen(app),
    }


def _item_table_facts(app):
    table = parts.item_table(app)
    columns, grid_rows = table.grid_size()
    cells = [[parts.item_cell(app, row, column) for row in range(grid_rows - 1)] for column in range(columns)]
    return {
        "headers": [table.grid_slaves(row=0, column=column)[0].cget("text") for column in range(columns)],
        "rows": grid_rows - 1,
        "states": [sorted({cell.cget("state") for cell in column}) for column in cells],
        "widths": [sorted({cell.cget("width") for cell in column}) for column in cells],
    }


def _field_labels(panel):
    return [panel.grid_slaves(row=row, column=0)[0].cget("text") for row in range(panel.grid_size()[1])]


def _image_buttons_on_screen(app):
    app.update()  # maps the window: the order is read from the buttons' real positions
    *icons, menu = parts.icon_panel(app).winfo_children()
    on_screen = sorted((icon.winfo_rootx(), parts.image_name(icon)) for icon in icons)
    return {
        "order": [name for _, name in on_screen],
        "gaps": [right - left for (left, _), (right, _) in zip(on_screen, on_screen[1:])],
        "menu below them": menu.winfo_rooty() >= max(icon.winfo_rooty() + icon.winfo_height() for icon in icons),
    }


@pytest.fixture(scope="module")
def window():
    return run_in_window_process(_built_window)


def frame(fg_color, width=None, height=None, **placed):
    facts = {"kind": "CTkFrame", "fg_color": fg_color, **placed}
    facts.update({name: size for name, size in (("width", width), ("height", height)) if size is not None})
    return facts


def image_button(file, size, **placed):
    files = [os.path.join(TEMPLATE_FOLDER, file)] * 2
    return {"kind": "CTkButton", "image": {"files": files, "size": size}, "text": "", **placed}


def stamp_box(text, command, pady):
    """An unticked stamp check box, right of the total text in the total line's cell."""
    return {"kind": "CTkCheckBox", "text": text, "value": "off", "onvalue": "on", "offvalue": "off",
            "bg_color": PANEL, "command": command, **grid(0, 0, padx=(550, 5), pady=pady)}  # fmt: skip


EXPECTED_PARTS = {
    "app": [
        frame("transparent", **grid(0, 0, 2, padx=(10, 5), pady=(10, 5), sticky="nsew")),
        frame("transparent", **grid(1, 0, padx=(10, 5), pady=(5, 0), sticky="nsew")),
        frame("transparent", **grid(1, 1, padx=(0, 10), pady=(5, 0), sticky="nsew")),
        frame("transparent", **grid(2, 0, 2, padx=(10, 10), pady=(5, 0), sticky="ew")),
        frame("transparent", **grid(3, 0, 2, padx=(10, 10), pady=(5, 10), sticky="ew")),
    ],
    "FF": [
        frame("transparent", height=10, **grid(0, 0, sticky="nsew")),
        frame("transparent", height=10, **grid(0, 1, sticky="nsew")),
    ],
    "AA": [frame("theme", 395, 100, **grid(0, 0, sticky="new"))],
    "AA panel": [frame("transparent", 395, 100, **place(10, 10))],
    "BB": [
        frame("theme", 300, 100, **grid(0, 0, sticky="new")),
        {"kind": "CTkButton", "text": "輸出單據", "image": None, "width": 140, "command": "button_event_001",
         **grid(0, 0, padx=50, pady=10)},
        {"kind": "CTkSwitch", "text": "日期", "value": "on", "onvalue": "on", "offvalue": "off", "bg_color": PANEL,
         "font": (UI_FONT, customtkinter.ThemeManager.theme["CTkFont"]["size"], "bold"),
         "command": "switch_event_001", **grid(0, 0, padx=(5, 0), pady=(5, 65), sticky="w")},
    ],
    "DD": [frame("theme", 700, 300, **grid(0, 0, sticky="new"))],
    "EE": [
        frame("theme", 700, 100, **grid(0, 0, sticky="new")),
        frame("transparent", **grid(0, 0, pady=(0, 5))),
    ],
    "header": [
        image_button("logo.png", (50, 50), state="disabled", width=50, fg_color="transparent",
                     **grid(0, 0, padx=(0, 5), sticky="w")),
        image_button("logo(僅文字).png", (120, 30), state="disabled", width=50, fg_color="transparent",
                     **grid(0, 1, padx=(0, 15), sticky="w")),
        {"kind": "CTkLabel", "text": "dudizirivo", "font": (UI_FONT, 20, "bold"), **grid(0, 2, sticky="nsew")},
    ],
    "icon panel": [
        image_button("資料夾.png", (25, 25), fg_color="transparent", command="button_event_003",
                     **grid(0, 0, padx=(178, 55))),
        image_button("日曆001.png", (25, 25), fg_color="transparent", command="button_event_004",
                     **grid(0, 0, padx=(128, 105))),
        image_button("問號001.png", (25, 25), fg_color="transparent", command="button_event_005",
                     **grid(0, 0, padx=(78, 155))),
        {"kind": "CTkOptionMenu", "values": ["一般格式", "貓咪格式"], "value": "一般格式", "command": None,
         "font": (UI_FONT, 13, "bold"), "width": 200, "height": 20, "dynamic_resizing": False,
         **grid(1, 0, padx=(70, 5), pady=(5, 0), sticky="nsew")},
    ],
    "total line": [
        {"kind": "tkinter.Label", "text": "總額0元", "bg": PANEL, "fg": "white", "font": (UI_FONT, 30, "bold"),
         **grid(0, 0, sticky="nsew")},
        stamp_box("免用統一發票章", "checkbox_event_1", pady=(0, 30)),
        stamp_box("負責人章\u3000\u3000\u3000", "checkbox_event_2", pady=(30, 0)),
    ],
}  # fmt: skip


def picked(actual, expected):
    """`actual` narrowed to the facts that `expected` names, so a mismatch shows only those."""
    assert len(actual) == len(expected), actual
    return [{name: facts.get(name) for name in wanted} for facts, wanted in zip(actual, expected)]


@pytest.mark.parametrize("part", EXPECTED_PARTS)
def test_widgets_of_each_part_in_order_with_their_placement_and_options(window, part):
    assert picked(window[part], EXPECTED_PARTS[part]) == EXPECTED_PARTS[part]


def test_window_cannot_be_resized_and_shares_its_width_over_three_columns(window):
    assert window["window"] == {"resizable": (False, False), "column weights": [1, 1, 1]}


def test_item_table_has_four_columns_of_seven_rows_and_only_the_total_is_read_only(window):
    assert window["item table"] == {
        "headers": list(parts.ITEM_COLUMNS),
        "rows": 7,
        "states": [["normal"], ["normal"], ["normal"], ["disabled"]],
        "widths": [[200], [100], [100], [200]],
    }


def test_buyer_fields_are_buyer_then_tax_number(window):
    assert window["buyer fields"] == ["買受人", "統一編號"]


def test_image_buttons_stand_left_to_right_50_px_apart_above_the_template_menu(window):
    assert window["image buttons on screen"] == {
        "order": ["問號001.png", "日曆001.png", "資料夾.png"],
        "gaps": [50, 50],
        "menu below them": True,
    }


def test_options_agree_with_the_switch_and_boxes_when_the_window_first_shows(window):
    options = window["options when shown"]
    assert window["records made"] == 1
    assert options["顯示日期"] is True
    assert (options["顯示免用統一發票章"], options["顯示負責人章"]) == (False, False)

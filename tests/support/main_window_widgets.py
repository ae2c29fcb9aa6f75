"""The parts of the live main window (window process side).

``MainWindow`` finds the widgets as a user does, by their texts and icons, and plays what a user
does with them. The functions below reach each part by its position instead, for the tests of the
layout: the window is built in a fixed order, so a part is known by its place among its parent's
children: the five row frames of the window, then the inner frames inside them.
"""

import gc
import os
import time

from dudizirivo.files.folders import LOG_DIR_VARIABLE
from dudizirivo.receipts.receipt_contract import CHANNEL_RECEIPT

OUTPUT_BUTTON = "輸出單據"
ICON_FILES = {"folder": "資料夾.png", "calendar": "日曆001.png", "web": "問號001.png"}
ITEM_ROWS = 7

ROW_FRAMES = ("FF", "AA", "BB", "DD", "EE")
ITEM_COLUMNS = ("商品名稱", "商品數量", "商品單價", "商品總額")
NAME, QUANTITY, UNIT_PRICE, TOTAL = range(len(ITEM_COLUMNS))


def row_frames(app):
    return dict(zip(ROW_FRAMES, app.winfo_children(), strict=True))


def header(app):
    return row_frames(app)["FF"].winfo_children()[0]


def icon_panel(app):
    """The header's right part: the three image buttons above the template menu."""
    return row_frames(app)["FF"].winfo_children()[1]


def buyer_panel(app):
    return row_frames(app)["AA"].winfo_children()[0].winfo_children()[0]


def output_panel(app):
    return row_frames(app)["BB"]


def total_line(app):
    """The second frame in EE's cell: the total label and the two stamp check boxes."""
    return row_frames(app)["EE"].winfo_children()[1]


def total_text(app):
    return total_line(app).winfo_children()[0].cget("text")


def item_table(app):
    return row_frames(app)["DD"].winfo_children()[0]


def item_cell(app, row, column):
    """Entry field of item row `row` (0-6); grid row 0 holds the column headers."""
    return item_table(app).grid_slaves(row=row + 1, column=column)[0]


def image_name(button):
    """File name of the image a button shows."""
    return os.path.basename(button.cget("image").cget("light_image").filename)


def type_text(field, text):
    field.delete(0, "end")
    field.insert(0, text)


def fill_item_row(app, row, name, quantity, unit_price):
    for column, text in ((NAME, name), (QUANTITY, quantity), (UNIT_PRICE, unit_price)):
        type_text(item_cell(app, row, column), text)


def item_rows(app, rows=ITEM_ROWS):
    """Texts of every item row, one list of four column texts per row."""
    return [[item_cell(app, row, column).get() for column in range(len(ITEM_COLUMNS))] for row in range(rows)]


class MainWindow:
    """The widgets of the running main window, found by walking it as a user finds them."""

    def __init__(self, app, events=None, refresh=None, fonts=None, home=None):
        import customtkinter

        from model import GUI as gui_module

        self.app, self.module, self.home, self.fonts = app, gui_module, home, fonts
        self._events, self._refresh = events, refresh
        app.update()
        widgets = list(descendants(app))

        def one(kind, **wanted):
            found = [w for w in widgets if isinstance(w, kind) and all(w.cget(k) == v for k, v in wanted.items())]
            assert len(found) == 1, f"expected one {kind.__name__} with {wanted}, found {len(found)}"
            return found[0]

        self.output_button = one(customtkinter.CTkButton, text=OUTPUT_BUTTON)
        icons = {
            os.path.basename(getattr(w.cget("image")._light_image, "filename", "")): w
            for w in widgets
            if isinstance(w, customtkinter.CTkButton) and w.cget("image") is not None
        }
        self.folder_button, self.calendar_button, self.web_button = (icons[ICON_FILES[k]] for k in ICON_FILES)
        table = one(customtkinter.CTkLabel, text="商品名稱").master
        self.item_rows = [
            tuple(table.grid_slaves(row=row, column=column)[0] for column in range(3))
            for row in range(1, ITEM_ROWS + 1)
        ]
        buyer_label = one(customtkinter.CTkLabel, text="買受人")
        tax_label = one(customtkinter.CTkLabel, text="統一編號")
        self.buyer, self.tax_number = (
            label.master.grid_slaves(row=label.grid_info()["row"], column=1)[0] for label in (buyer_label, tax_label)
        )
        self.total_label = next(w for w in widgets if type(w).__name__ == "Label" and str(w.cget("textvariable")))
        self.template_menu = one(customtkinter.CTkOptionMenu)
        self.date_switch = one(customtkinter.CTkSwitch)
        self.exempt_box = one(customtkinter.CTkCheckBox, text="免用統一發票章")
        self.owner_box = one(customtkinter.CTkCheckBox, text="負責人章\u3000\u3000\u3000")

    # What the user does.
    def fill(self, rows):
        """Types `rows` (name, quantity, unit price) from the top; the other rows are emptied."""
        rows = list(rows) + [("", "", "")] * (ITEM_ROWS - len(rows))
        for fields, texts in zip(self.item_rows, rows):
            for field, text in zip(fields, texts):
                type_text(field, text)

    def set_buyer(self, buyer, tax_number):
        for field, text in ((self.buyer, buyer), (self.tax_number, tax_number)):
            type_text(field, text)

    def press(self, button=None):
        from tests.support.gestures import click

        click(button or self.output_button)

    def open_date_picker(self):
        """Presses the calendar icon; returns the new calendar widget."""
        self.press(self.calendar_button)
        return self.module.calendar

    def wait(self, ms):
        """Lets the real event loop run for `ms` milliseconds."""
        end = time.monotonic() + ms / 1000
        while time.monotonic() < end:
            self.app.update()
            time.sleep(0.005)

    # What the worker and the timer do.
    def set_busy(self, busy):
        self._events[CHANNEL_RECEIPT].busy = busy

    def busy_reads(self, *answers):
        """The busy event gives `answers` to its next reads, as a flag the worker changes while the
        window reads it."""
        self._events[CHANNEL_RECEIPT].is_set = iter(answers).__next__

    def tick(self):
        """One period of the refresh; True when it scheduled the next one."""
        return self._refresh.run()

    @property
    def refresh_delays(self):
        return list(self._refresh.delays)

    # What the user sees.
    def total(self):
        return self.total_label.cget("text")

    def button_text(self):
        return self.output_button.cget("text")

    def entry_table(self):
        """The window's item table object (only reachable through the collector)."""
        return next(o for o in gc.get_objects() if isinstance(o, self.module.Entry_Table))

    def receipt_options(self):
        """The window's receipt options (PP.parameters; only reachable through the collector)."""
        return next(o for o in gc.get_objects() if isinstance(o, self.module.Parameters)).parameters

    def error_log(self):
        from pelicanworks_model.error_log import LOG_FILE_NAME

        path = os.path.join(os.environ[LOG_DIR_VARIABLE], LOG_FILE_NAME)
        if not os.path.exists(path):
            return ""
        with open(path, encoding="utf-8") as log:
            return log.read()


def descendants(widget):
    for child in widget.winfo_children():
        yield child
        yield from descendants(child)

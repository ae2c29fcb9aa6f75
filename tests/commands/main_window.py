"""The receipt window as a user meets it, driven from inside its own event loop.

``run_scenario(scenario, *args, setup=Setup(...))`` runs ``scenario(window, *args)`` in a fresh
window process (tests.support.window_process). The child gets a temporary home and
error-log folder and recording stand-ins for the host, the font folders and the
message box; the refresh ``aa`` is kept out of Tk's timer so that a scenario runs it
one period at a time with ``window.tick()``. The scenario's module must not import
customtkinter at top level: the home folder is set before customtkinter first loads.
"""

from __future__ import annotations

import contextlib
import dataclasses
import gc
import os
import sys
import tempfile
import time

from tests.support.window_process import run_in_window_process

OUTPUT_BUTTON = "輸出單據"
RECEIPT = "get_receipt"
REFRESH_PERIOD_MS = 500
ICON_FILES = {"folder": "資料夾.png", "calendar": "日曆001.png", "web": "問號001.png"}
ITEM_ROWS = 7


@dataclasses.dataclass(frozen=True)
class Setup:
    busy: bool = False  # the worker's busy event at start
    font_files: tuple = ()  # names listed in every font folder
    font_error: str | None = None  # listing a font folder raises PermissionError with this text
    notice_error: str | None = None  # the message box raises TclError with this text
    stand_alone: bool = False  # as `python -m model` runs it: placeholders "X", no host


@dataclasses.dataclass
class Outcome:
    result: object
    host_log: list  # ("queue"|"event"|"notice", name, operation, item) in call order
    printed: str
    home: str

    @property
    def jobs(self):
        return [
            item for kind, name, op, item in self.host_log if (kind, name, op) == ("queue", RECEIPT, "put") and item
        ]

    @property
    def notices(self):
        return [(title, message) for kind, title, _, message in self.host_log if kind == "notice"]


DEFAULT_SETUP = Setup()


def run_scenario(scenario, *args, setup=DEFAULT_SETUP):
    return run_in_window_process(_child, scenario, setup, args)


def expected_output_folder(home):
    """Folder named in every job on this system, with `home` as the user's home."""
    if sys.platform.startswith("win"):
        return "C:/pelicanworks/免用統一發票收據/"
    return f"{home}/pelicanworks/免用統一發票收據/"


def expected_folder_command(home):
    """Program and argument that open the output folder on this system."""
    if sys.platform.startswith("win"):
        return ["explorer", "C:\\pelicanworks\\免用統一發票收據"]
    program = "open" if sys.platform == "darwin" else "xdg-open"
    return [program, f"{home}/pelicanworks/免用統一發票收據"]


@contextlib.contextmanager
def temporary_home():
    """A fresh home and error-log folder for this (child) process; set before customtkinter loads."""
    with tempfile.TemporaryDirectory() as home:
        os.environ["HOME"] = os.environ["USERPROFILE"] = home
        os.environ["DUDIZIRIVO_LOG_DIR"] = os.path.join(home, "log")
        yield home


def _child(scenario, setup, args):
    with temporary_home() as home:
        return _run_window(scenario, setup, args, home)


def _run_window(scenario, setup, args, home):
    import customtkinter

    from model import GUI as gui_module
    from tests.support.gui_run import run_gui
    from tests.support.host_doubles import recording_mappings

    host_log = []
    if setup.stand_alone:
        queues, events = "X", "X"
    else:
        queues, events = recording_mappings(host_log)
        events[RECEIPT].busy = setup.busy
    fonts = FontFolders(setup.font_files, setup.font_error)
    gui_module.os = fonts
    gui_module.messagebox.showinfo = _recording_notice(host_log, setup.notice_error)
    refresh = CapturedRefresh()
    customtkinter.CTk.after = refresh.wrap(customtkinter.CTk.after)

    outcome = {}

    def on_loop(app):
        try:
            outcome["result"] = scenario(MainWindow(app, events, refresh, fonts, home), *args)
        except BaseException as error:  # raised again once the window is gone
            outcome["error"] = error
        finally:
            app.destroy()

    _, printed = run_gui(queues, events, on_loop, as_main_program=setup.stand_alone)
    if "error" in outcome:
        raise outcome["error"]
    return Outcome(outcome["result"], host_log, printed, home)


def _recording_notice(host_log, error_text):
    import tkinter

    def showinfo(title, message, **options):
        host_log.append(("notice", title, "showinfo", message))
        if error_text is not None:
            raise tkinter.TclError(error_text)
        return "ok"

    return showinfo


class FontFolders:
    """Stands in for the module's `os`: every font folder lists `files` (or fails to list);
    everything else is the real `os`."""

    def __init__(self, files, error):
        self._files, self._error = list(files), error
        self.listings = 0

    def __getattr__(self, name):
        return getattr(os, name)

    def walk(self, top, *args, **kwargs):
        yield top, [], self._list()

    def listdir(self, path):
        return self._list()

    def _list(self):
        self.listings += 1
        if self._error is not None:
            raise PermissionError(self._error)
        return list(self._files)


class CapturedRefresh:
    """Catches the refresh handed to the main window's `after`; `run()` is one period."""

    def __init__(self):
        self.aa = None
        self.delays = []

    def wrap(self, real_after):
        def after(app, ms, func=None, *args):
            if getattr(func, "__name__", None) == "aa":
                self.aa = func
                self.delays.append(ms)
                return "refresh-held-by-test"
            return real_after(app, ms, func, *args)

        return after

    def run(self):
        """Runs the refresh once; True when it scheduled its next run."""
        armed = len(self.delays)
        self.aa()
        return len(self.delays) > armed


class MainWindow:
    """The widgets of the running main window, found by walking it as a user finds them."""

    def __init__(self, app, events=None, refresh=None, fonts=None, home=None):
        import customtkinter

        from model import GUI as gui_module

        self.app, self.module, self.home, self.fonts = app, gui_module, home, fonts
        self._events, self._refresh = events, refresh
        app.update()
        widgets = list(_descendants(app))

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
                field.delete(0, "end")
                field.insert(0, text)

    def set_buyer(self, buyer, tax_number):
        for field, text in ((self.buyer, buyer), (self.tax_number, tax_number)):
            field.delete(0, "end")
            field.insert(0, text)

    def press(self, button=None):
        from tests.companion.gestures import click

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
        self._events[RECEIPT].busy = busy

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
        path = os.path.join(os.environ["DUDIZIRIVO_LOG_DIR"], "errors.log")
        if not os.path.exists(path):
            return ""
        with open(path, encoding="utf-8") as log:
            return log.read()


def _descendants(widget):
    for child in widget.winfo_children():
        yield child
        yield from _descendants(child)

"""The receipt window as a user meets it, driven from inside its own event loop.

``run_gui(queues, events, on_loop)`` calls ``GUI`` with the loop handed to ``on_loop`` (inside a
window process); ``run_scenario(scenario, *args, setup=Setup(...))`` runs
``scenario(window, *args)`` on a ``MainWindow`` in a fresh window process
(tests.support.window_process). The child gets a temporary home and
error-log folder and recording stand-ins for the host, the font folders and the
message box; the refresh ``aa`` is kept out of Tk's timer so that a scenario runs it
one period at a time with ``window.tick()``. The scenario's module must not import
customtkinter at top level: the home folder is set before customtkinter first loads.
"""

from __future__ import annotations

import contextlib
import dataclasses
import io
import os
import sys
import tempfile

from dudizirivo.files.folders import LOG_DIR_VARIABLE
from dudizirivo.receipts.receipt_contract import CHANNEL_RECEIPT
from tests.support.main_window_widgets import MainWindow
from tests.support.window_process import run_in_window_process

REFRESH_PERIOD_MS = 500


@dataclasses.dataclass(frozen=True)
class Setup:
    busy: bool = False  # the worker's busy event at start
    font_files: tuple = ()  # names listed in every font folder
    font_error: str | None = None  # listing a font folder raises PermissionError with this text
    notice_error: str | None = None  # every message box raises TclError with this text
    stand_alone: bool = False  # as `python -m model` runs it: placeholders "X", no host


@dataclasses.dataclass
class Outcome:
    result: object
    host_log: list  # ("queue"|"event"|"notice", name or title, operation or box, item or message) in call order
    printed: str
    home: str

    @property
    def jobs(self):
        return [
            item
            for kind, name, op, item in self.host_log
            if (kind, name, op) == ("queue", CHANNEL_RECEIPT, "put") and item
        ]

    @property
    def notices(self):
        return [(title, message) for kind, title, _, message in self.host_log if kind == "notice"]

    @property
    def warnings(self):
        return [
            (title, message) for kind, title, box, message in self.host_log if (kind, box) == ("notice", "showwarning")
        ]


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
        os.environ[LOG_DIR_VARIABLE] = os.path.join(home, "log")
        yield home


def _child(scenario, setup, args):
    with temporary_home() as home:
        return _run_window(scenario, setup, args, home)


def _run_window(scenario, setup, args, home):
    import customtkinter

    from model import GUI as gui_module
    from tests.support.host_doubles import recording_mappings
    from tests.support.window_stand_ins import CapturedRefresh, FontFolders, recording_notice

    host_log = []
    if setup.stand_alone:
        queues, events = "X", "X"
    else:
        queues, events = recording_mappings(host_log)
        events[CHANNEL_RECEIPT].busy = setup.busy
    fonts = FontFolders(setup.font_files, setup.font_error)
    gui_module.os = fonts
    for kind in ("showinfo", "showwarning"):
        setattr(gui_module.messagebox, kind, recording_notice(host_log, setup.notice_error, kind))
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


def run_gui(queues, events, on_loop, *, as_main_program: bool = False):
    """Calls ``GUI(queues, events)``; once its event loop runs, ``on_loop(app)`` is
    called inside the loop and must end it (for example with ``app.destroy()``).

    Returns what ``GUI`` returned and everything it printed.
    """
    import customtkinter

    from model import GUI as gui_module

    real_mainloop = customtkinter.CTk.mainloop

    def mainloop(app, *args, **kwargs):
        app.after_idle(on_loop, app)
        real_mainloop(app, *args, **kwargs)

    customtkinter.CTk.mainloop = mainloop
    saved_name = gui_module.__name__
    if as_main_program:
        gui_module.__name__ = "__main__"
    output = io.StringIO()
    try:
        with contextlib.redirect_stdout(output):
            result = gui_module.GUI(queues, events)
    finally:
        gui_module.__name__ = saved_name
        customtkinter.CTk.mainloop = real_mainloop
    return result, output.getvalue()

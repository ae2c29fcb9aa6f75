"""The receipt window as the benchmarks measure it: hosted with real multiprocessing queues and
events (spawn context, as the host makes them), seven item rows filled, the refresh reachable.

Not a benchmark itself; refresh_tick.py and idle_cpu.py import it.
"""

from __future__ import annotations

import gc
import multiprocessing
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

SEVEN_ROWS = [(f"商品{row + 1}", str(row + 1), str(120 * (row + 1))) for row in range(7)]
COLUMNS = ("商品名稱", "商品數量", "商品單價")


def host_mappings():
    context = multiprocessing.get_context("spawn")
    queues = {name: context.Queue() for name in ("get_receipt", "end")}
    events = {name: context.Event() for name in ("get_receipt", "end")}
    return queues, events


class RefreshCatcher:
    """Wraps CTk.after: remembers the refresh `aa` and the timer of its next run each time it is
    handed over; cancelling that timer leaves the caller alone to decide when `aa` runs."""

    def __init__(self):
        import customtkinter

        self.aa, self.pending = None, None
        real_after = customtkinter.CTk.after

        def after(app, ms, func=None, *args):
            timer = real_after(app, ms, func, *args)
            if getattr(func, "__name__", None) == "aa":
                self.aa, self.pending = func, timer
            return timer

        customtkinter.CTk.after = after

    def cancel_pending(self, app):
        if self.pending is not None:
            app.after_cancel(self.pending)
            self.pending = None


def window_parts(gui_module):
    """The window's item table and button set (only reachable through the collector)."""
    table = next(o for o in gc.get_objects() if isinstance(o, gui_module.Entry_Table))
    buttons = next(o for o in gc.get_objects() if isinstance(o, gui_module.Set_Button))
    return table, buttons


def fill_seven_rows(table):
    for column, texts in zip(COLUMNS, zip(*SEVEN_ROWS)):
        for field, text in zip(table.entry[table.name_to_random_string[column]], texts):
            field.insert(0, text)


def run_filled_window(on_loop):
    """Runs GUI with seven filled rows. `on_loop(app, gui_module, done)` runs once the event loop
    runs; calling `done(value)` closes the window. Returns that value."""
    import customtkinter

    from model import GUI as gui_module

    real_mainloop = customtkinter.CTk.mainloop
    outcome, app_holder = {}, []

    def done(value):
        outcome["value"] = value
        app_holder[0].destroy()

    def start(app):
        try:
            fill_seven_rows(window_parts(gui_module)[0])
            on_loop(app, gui_module, done)
        except BaseException as error:  # raised again once the window is gone
            outcome["error"] = error
            app.destroy()

    def mainloop(app, *args, **kwargs):
        app_holder.append(app)
        app.after_idle(start, app)
        real_mainloop(app, *args, **kwargs)

    customtkinter.CTk.mainloop = mainloop
    queues, events = host_mappings()
    gui_module.GUI(queues, events)
    if "error" in outcome:
        raise outcome["error"]
    return outcome["value"]

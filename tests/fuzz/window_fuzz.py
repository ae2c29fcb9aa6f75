"""A fuzz run of the receipt window: one window in its own process, driven from inside its real
event loop with one seed for a number of steps or seconds.

Each step does one thing a user (or the worker) could: sets, edits or pastes a hostile text into
one of the 23 entries, presses the output, folder, calendar or web button, flips the date switch
or a stamp box, chooses a template, picks a day, turns a month or closes a date window, flips the
worker's busy event, or just lets the loop run. The refresh `aa` keeps its real 500 ms timer; each
time it re-arms (its last act) the total line, the line totals, the table's reading of the fields
and the output button's text are checked against a Python reference computed from what the
fields show. Each press is checked at once: the job it queued (or, while busy, none) against the
job the reference makes from the fields and options at that press, or, with rows the reference
refuses, no job and one warning that names those rows. At the end the refresh must
re-arm once more and still be pending, and the error log must be empty; a Tk callback error fails
the run (tests.support.window_process).

The step sequence depends on the seed only, so a failure replays with its seed and step count;
how refreshes fall between steps depends on timing.
"""

from __future__ import annotations

import contextlib
import dataclasses
import datetime
import io
import random
import re
import sys
import time
import traceback
import types
import urllib.parse

from tests.support.main_window import expected_folder_command, expected_output_folder, temporary_home
from tests.support.main_window_widgets import MainWindow
from tests.support.window_process import SCENARIO_TIMEOUT_S, run_in_window_process
from tests.support.window_stand_ins import FontFolders

from .hostile_texts import DIGIT_LIMIT, HostileTexts
from .receipt_reference import (
    AMOUNT_LIMIT,
    CAT_TEMPLATE,
    OUTPUT_BUTTON,
    PLAIN_TEMPLATE,
    Form,
    expected_job,
    grand_total,
    job_differences,
    line_total,
    next_button_text,
    refused_rows,
    shorten,
    total_line,
)

RECEIPT = "get_receipt"
# After the last step the refresh must re-arm within this (one period, a slow run of it, and Tk's
# work on megabyte fields).
LAST_REFRESH_WAIT_S = 3.0
FINISH_POLL_MS = 20
MAX_OPEN_DATE_WINDOWS = 3
MAX_FAILURES_KEPT = 20
WEB_PORT, WEB_PATH = 34008, "/dudizirivo"
STEP_DELAYS_MS = (1, 1, 2, 5, 15)
PAUSE_MS = (100, 700)
AIM_REACH = 10**60
# Action -> weight.
ACTIONS = {
    "set_field": 34,
    "edit_field": 10,
    "paste_into_field": 4,
    "clear_row": 3,
    "aim_at_limit": 3,
    "correct_table": 3,
    "press_output": 12,
    "correct_and_press": 6,
    "toggle_date_switch": 2,
    "toggle_exempt_stamp": 2,
    "toggle_owner_stamp": 2,
    "choose_template": 4,
    "open_date_window": 2,
    "pick_day": 3,
    "turn_month": 1,
    "close_date_window": 1,
    "press_folder": 2,
    "press_web": 2,
    "flip_busy": 6,
    "pause": 1,
}
# The actions that change what the item fields hold.
EDITS = {
    "set_field", "edit_field", "paste_into_field", "clear_row", "aim_at_limit", "correct_table", "correct_and_press"
}  # fmt: skip


@dataclasses.dataclass
class FuzzReport:
    seed: int
    steps: int = 0
    presses: int = 0
    jobs_checked: int = 0
    refreshes_checked: int = 0
    seconds: float = 0.0
    font_installed: bool = False
    failure_count: int = 0
    failures: list = dataclasses.field(default_factory=list)  # the first MAX_FAILURES_KEPT

    def fail(self, where: str, message: str) -> None:
        self.failure_count += 1
        if len(self.failures) < MAX_FAILURES_KEPT:
            self.failures.append(f"{where}: {message}")


def run_window_fuzz(seed: int, *, steps: int | None = None, seconds: float | None = None) -> FuzzReport:
    """Fuzzes a fresh window for `steps` steps or `seconds` seconds, whichever ends first."""
    if steps is None and seconds is None:
        raise ValueError("give a number of steps, a number of seconds, or both")
    return run_in_window_process(_child, seed, steps, seconds, timeout=SCENARIO_TIMEOUT_S + (seconds or 0))


def _child(seed, steps, seconds):
    # The whole-number rule is int() under Python's default digit limit, whatever the environment sets.
    sys.set_int_max_str_digits(DIGIT_LIMIT)
    with temporary_home() as home:
        return _fuzz(seed, steps, seconds, home)


class _Discard(io.TextIOBase):
    """Standard output of the window: every press echoes its job, which may hold megabyte texts."""

    def write(self, text):
        return len(text)


class _Outside:
    """Stand-ins for the file manager, the browser and the message box: they record, nothing starts."""

    def __init__(self):
        self.started, self.opened, self.notices, self.warnings = [], [], [], []

    def patch(self, gui_module):
        outside = self

        class Popen:
            def __init__(self, args, **options):
                outside.started.append((args, options))

        gui_module.subprocess = types.SimpleNamespace(Popen=Popen)
        gui_module.webbrowser = types.SimpleNamespace(open=lambda url, *args, **kwargs: self.opened.append(url) or True)
        gui_module.messagebox.showinfo = lambda title, message, **options: self.notices.append((title, message))
        gui_module.messagebox.showwarning = lambda title, message, **options: self.warnings.append(message)


class _RefreshWatcher:
    """Passes every `after` of the main window through, and notes each time the refresh re-arms."""

    def __init__(self):
        self.armed = 0
        self.last_timer = None
        self.on_armed = None

    def wrap(self, real_after):
        def after(app, ms, func=None, *args):
            timer = real_after(app, ms, func, *args)
            if getattr(func, "__name__", None) == "aa":
                self.armed += 1
                self.last_timer = timer
                if self.on_armed is not None:
                    self.on_armed()
            return timer

        return after


def _fuzz(seed, steps, seconds, home):
    import customtkinter

    from model import GUI as gui_module
    from tests.support.host_doubles import recording_mappings

    rng = random.Random(seed)
    report = FuzzReport(seed, font_installed=rng.random() < 0.5)
    host_log = []
    queues, events = recording_mappings(host_log)
    fonts = FontFolders(("simhei.ttf",) if report.font_installed else ("arial.ttf",), None)
    gui_module.os = fonts
    outside = _Outside()
    outside.patch(gui_module)
    watcher = _RefreshWatcher()
    customtkinter.CTk.after = watcher.wrap(customtkinter.CTk.after)

    def on_loop(app):
        window = MainWindow(app, events, None, fonts, home)
        _Fuzzer(window, rng, report, host_log, outside, watcher, steps, seconds).start()

    real_mainloop = customtkinter.CTk.mainloop

    def mainloop(app, *args, **kwargs):
        app.after_idle(on_loop, app)
        real_mainloop(app, *args, **kwargs)

    customtkinter.CTk.mainloop = mainloop
    with contextlib.redirect_stdout(_Discard()):
        gui_module.GUI(queues, events)
    return report


class _Fuzzer:
    def __init__(self, window, rng, report, host_log, outside, watcher, steps, seconds):
        import customtkinter

        self.button_class, self.toplevel_class = customtkinter.CTkButton, customtkinter.CTkToplevel
        self.window, self.app, self.rng, self.report = window, window.app, rng, report
        self.texts = HostileTexts(rng)
        self.host_log, self.outside, self.watcher = host_log, outside, watcher
        self.steps, self.seconds = steps, seconds
        self.table = window.entry_table()
        table_frame = window.item_rows[0][0].master
        self.total_cells = [table_frame.grid_slaves(row=row + 1, column=3)[0] for row in range(len(window.item_rows))]
        self.fields = [
            (f"row {row} {column}", field, column != "name")
            for row, fields in enumerate(window.item_rows)
            for column, field in zip(("name", "quantity", "unit price"), fields)
        ] + [("buyer", window.buyer, False), ("tax number", window.tax_number, False)]
        # The options as the user left them; a new window starts with these.
        self.template = PLAIN_TEMPLATE
        self.show_date, self.exempt_stamp, self.owner_stamp = True, False, False
        self.busy = False
        self.font_warned = False
        today = datetime.date.today()
        self.date = (today.year, today.month, today.day)
        self.button_text = OUTPUT_BUTTON
        self.date_windows = []  # (toplevel, calendar), oldest first
        self.newest_calendar = None
        self.picked = {}  # calendar -> the last day clicked in it
        self.web_address = None
        self.table_held = False  # after aiming at the limit or correcting, until a refresh has shown the total
        self.where = "start"
        self.started = None

    # The run.
    def start(self):
        self.started = time.monotonic()
        self.watcher.on_armed = self.check_refresh
        self.app.after(1, self.step)

    def out_of_budget(self):
        if self.steps is not None and self.report.steps >= self.steps:
            return True
        return self.seconds is not None and time.monotonic() - self.started >= self.seconds

    def step(self):
        if self.out_of_budget():
            self.finish()
            return
        allowed = [(name, weight) for name, weight in ACTIONS.items() if not (self.table_held and name in EDITS)]
        names, weights = zip(*allowed)
        action = self.rng.choices(names, weights)[0]
        self.report.steps += 1
        self.where = f"step {self.report.steps} ({action})"
        delay = None
        try:
            delay = getattr(self, action)()
        except Exception:  # a fault of the window or of this driver: either way the run has failed
            self.report.fail(self.where, traceback.format_exc())
        self.app.after(delay or self.rng.choice(STEP_DELAYS_MS), self.step)

    def finish(self):
        self.report.seconds = time.monotonic() - self.started
        self.where = "end"
        for top, _ in self.date_windows:
            top.destroy()
        self.date_windows.clear()
        self.wait_for_refresh(self.watcher.armed, time.monotonic())

    def wait_for_refresh(self, armed_before, since):
        if self.watcher.armed > armed_before:
            self.final_checks()
        elif time.monotonic() - since > LAST_REFRESH_WAIT_S:
            self.report.fail(self.where, f"the refresh did not re-arm within {LAST_REFRESH_WAIT_S} s")
            self.app.destroy()
        else:
            self.app.after(FINISH_POLL_MS, self.wait_for_refresh, armed_before, since)

    def final_checks(self):
        pending = self.app.tk.splitlist(self.app.tk.call("after", "info"))
        if self.watcher.last_timer not in pending:
            self.report.fail(self.where, "the refresh's next run is not pending")
        log = self.window.error_log()
        if log:
            self.report.fail(self.where, f"the error log holds:\n{shorten(log, 2000)}")
        self.app.destroy()

    # What the fields show (not what the table reads: that is checked against this).
    def shown(self, field):
        return field._entry.get()

    def item_texts(self):
        return tuple(tuple(self.shown(fields[column]) for fields in self.window.item_rows) for column in range(3))

    def form(self):
        names, quantities, unit_prices = self.item_texts()
        return Form(
            template=self.template,
            buyer=self.shown(self.window.buyer),
            tax_number=self.shown(self.window.tax_number),
            names=names,
            quantities=quantities,
            unit_prices=unit_prices,
            folder=expected_output_folder(self.window.home),
            exempt_stamp=self.exempt_stamp,
            owner_stamp=self.owner_stamp,
            show_date=self.show_date,
            date=self.date,
        )

    # Checks of a finished refresh; they run inside `aa`, so they keep their errors to themselves.
    def check_refresh(self):
        try:
            self.check_refreshed_window()
        except Exception:
            self.report.fail(f"{self.where}, refresh check", traceback.format_exc())

    def check_refreshed_window(self):
        where = f"{self.where}, refresh"
        names, quantities, unit_prices = self.item_texts()
        shown, wanted = self.window.total(), total_line(quantities, unit_prices)
        if shown != wanted:
            self.report.fail(where, f"total line {shorten(shown)} instead of {shorten(wanted)} for quantities "
                             f"{shorten(quantities)} and unit prices {shorten(unit_prices)}")  # fmt: skip
        for row, cell in enumerate(self.total_cells):
            shown, wanted = self.shown(cell), line_total(quantities[row], unit_prices[row])
            if shown != wanted:
                self.report.fail(where, f"row {row} total {shorten(shown)} instead of {shorten(wanted)} for "
                                 f"{shorten(quantities[row])} × {shorten(unit_prices[row])}")  # fmt: skip
        read = tuple(tuple(column) for column in self.table.get()[:3])
        if read != (names, quantities, unit_prices):
            self.report.fail(where, f"the table reads {shorten(read)} while the fields show "
                             f"{shorten((names, quantities, unit_prices))}")  # fmt: skip
        shown, wanted = self.window.button_text(), next_button_text(self.button_text, self.busy)
        if shown != wanted:
            self.report.fail(where, f"output button {shown!r} after {self.button_text!r} instead of {wanted!r}")
        self.button_text = shown
        if self.newest_calendar in self.picked:
            self.date = self.picked[self.newest_calendar]
        self.table_held = False
        self.report.refreshes_checked += 1

    # A click on a customtkinter button, with nothing in between: gestures.click lets the loop run
    # first, and a refresh there could carry a new date after the form was noted. A button that is
    # not shown yet (a new date window appears when Tk is next idle) cannot be clicked.
    @staticmethod
    def click(button):
        if not button._canvas.winfo_viewable():
            return False
        button._canvas.event_generate("<Enter>")
        button._canvas.event_generate("<ButtonRelease-1>")
        return True

    # Entries.
    def any_field(self):
        label, field, numeric = self.rng.choice(self.fields)
        self.where += f" {label}"
        return field, numeric

    def text_for(self, numeric):
        return self.texts.for_number_field() if numeric else self.texts.for_text_field()

    def set_field(self):
        field, numeric = self.any_field()
        field.delete(0, "end")
        field.insert(0, self.text_for(numeric))

    def edit_field(self):
        field, _ = self.any_field()
        text = self.shown(field)
        start = self.rng.randint(0, len(text))
        if self.rng.random() < 0.6:
            field.insert(_tk_index(text, start), self.texts.fragment())
        else:
            field.delete(_tk_index(text, start), _tk_index(text, self.rng.randint(start, len(text))))

    def paste_into_field(self):
        field, numeric = self.any_field()
        self.app.clipboard_clear()
        self.app.clipboard_append(self.text_for(numeric))
        text = self.shown(field)
        field._entry.icursor(_tk_index(text, self.rng.randint(0, len(text))))
        field._entry.event_generate("<<Paste>>")

    def fill_row(self, row, texts):
        for field, text in zip(self.window.item_rows[row], texts):
            field.delete(0, "end")
            field.insert(0, text)

    def clear_row(self):
        self.fill_row(self.rng.randrange(len(self.window.item_rows)), ("", "", ""))

    def correct_rows(self, but=None):
        """Writes new numbers into every row (but row `but`) that a press refuses, as a user who
        corrects the input; the total line can then show a number, and a press queue a job."""
        refused = refused_rows(*self.item_texts())
        for row, fields in enumerate(self.window.item_rows):
            if row != but and row + 1 in refused:
                for field in fields[1:]:
                    field.delete(0, "end")
                    field.insert(0, self.texts.number())

    def correct_table(self):
        self.correct_rows()
        self.table_held = True

    def aim_at_limit(self):
        """Fills one row so that the grand total lands on or next to the limit (or zero)."""
        row = self.rng.randrange(len(self.window.item_rows))
        self.correct_rows(but=row)
        _, quantities, unit_prices = self.item_texts()
        others = grand_total(quantities[:row] + quantities[row + 1 :], unit_prices[:row] + unit_prices[row + 1 :])
        if others is None or abs(others) > AIM_REACH:
            others = 0  # the row cannot bring that total to the limit: aim with the row alone
        target = self.rng.choice((AMOUNT_LIMIT, AMOUNT_LIMIT + 1, AMOUNT_LIMIT - 1, 0, -1))
        rest = target - others
        quantity = self.rng.choice((1, -1))
        name = self.texts.for_text_field()
        self.fill_row(row, (name, self.texts.written_number(quantity), self.texts.written_number(rest * quantity)))
        self.table_held = True

    # Controls.
    def correct_and_press(self):
        """Most hostile tables hold a row a press refuses: this press is meant to queue a job."""
        self.correct_rows()
        self.press_output()

    def press_output(self):
        form = self.form()
        if not self.click(self.window.output_button):
            return
        self.report.presses += 1
        jobs = [item for kind, name, op, item in self.host_log if (kind, name, op) == ("queue", RECEIPT, "put")]
        self.host_log.clear()
        notices, self.outside.notices[:] = list(self.outside.notices), []
        warns = CAT_TEMPLATE in form.template and not self.report.font_installed and not self.font_warned
        self.font_warned |= warns
        if len(notices) != warns:
            self.report.fail(self.where, f"{len(notices)} font notices instead of {int(warns)}")
        warnings, self.outside.warnings[:] = list(self.outside.warnings), []
        refused = refused_rows(form.names, form.quantities, form.unit_prices)
        if refused or warnings:
            # Each line after the first names a row: "第N列…".
            named = sorted(
                {int(re.match(r"第(\d+)列", line)[1]) for warning in warnings for line in warning.split("\n")[1:]}
            )
            if len(warnings) != 1 or named != refused or jobs:
                self.report.fail(self.where, f"{len(warnings)} warnings naming rows {named} and {len(jobs)} jobs "
                                 f"for the refused rows {refused}")  # fmt: skip
            return
        if self.busy:
            if jobs:
                self.report.fail(self.where, f"a press while the worker is busy queued {len(jobs)} jobs")
            return
        if len(jobs) != 1:
            self.report.fail(self.where, f"a press queued {len(jobs)} jobs instead of 1")
            return
        differences = job_differences(jobs[0], expected_job(form))
        if differences:
            fields = (
                f"names {shorten(form.names)}, quantities {shorten(form.quantities)}, "
                f"unit prices {shorten(form.unit_prices)}"
            )
            self.report.fail(self.where, f"job differs: {'; '.join(differences)} ({fields})")
        self.report.jobs_checked += 1

    def toggle_date_switch(self):
        self.window.date_switch.toggle()
        self.show_date = not self.show_date

    def toggle_exempt_stamp(self):
        self.window.exempt_box.toggle()
        self.exempt_stamp = not self.exempt_stamp

    def toggle_owner_stamp(self):
        self.window.owner_box.toggle()
        self.owner_stamp = not self.owner_stamp

    def choose_template(self):
        self.template = self.rng.choice(self.window.template_menu.cget("values"))
        self.window.template_menu.set(self.template)

    def press_folder(self):
        if not self.click(self.window.folder_button):
            return
        started, self.outside.started[:] = list(self.outside.started), []
        wanted = [(expected_folder_command(self.window.home), {})]
        if started != wanted:
            self.report.fail(self.where, f"the folder button started {shorten(started)} instead of {wanted}")

    def press_web(self):
        if not self.click(self.window.web_button):
            return
        opened, self.outside.opened[:] = list(self.outside.opened), []
        self.web_address = self.web_address or (opened[0] if opened else None)
        address = urllib.parse.urlsplit(self.web_address or "")
        fixed = (address.scheme, address.port, address.path) == ("https", WEB_PORT, WEB_PATH)
        if opened != [self.web_address] or not fixed:
            self.report.fail(self.where, f"the web button opened {shorten(opened)}")

    def flip_busy(self):
        self.busy = not self.busy
        self.window.set_busy(self.busy)

    def pause(self):
        return self.rng.randint(*PAUSE_MS)

    # Date windows.
    def open_date_window(self):
        if len(self.date_windows) >= MAX_OPEN_DATE_WINDOWS:
            self.close_window(0)
        before = set(self.app.winfo_children())
        if not self.click(self.window.calendar_button):
            return
        new = [w for w in self.app.winfo_children() if w not in before and isinstance(w, self.toplevel_class)]
        if len(new) != 1:
            self.report.fail(self.where, f"the calendar button opened {len(new)} windows")
            return
        (calendar,) = [w for w in new[0].winfo_children() if type(w).__name__ == "CTkCalendar"]
        self.date_windows.append((new[0], calendar))
        self.newest_calendar = calendar

    def any_open_calendar(self):
        if not self.date_windows:
            return None
        if self.rng.random() < 0.7:
            return self.date_windows[-1][1]
        return self.rng.choice(self.date_windows)[1]

    def pick_day(self):
        calendar = self.any_open_calendar()
        if calendar is None:
            return
        days = calendar.data["日曆按鈕"]
        key = self.rng.choice(sorted(days))
        if self.click(days[key]):
            self.picked[calendar] = tuple(int(part) for part in key.split("-"))

    def turn_month(self):
        calendar = self.any_open_calendar()
        if calendar is None:
            return
        arrow = self.rng.choice("‹›")
        buttons = [w for w in calendar.winfo_children() if isinstance(w, self.button_class)]
        (button,) = [w for w in buttons if w.cget("text") == arrow]
        self.click(button)

    def close_date_window(self):
        if self.date_windows:
            self.close_window(self.rng.randrange(len(self.date_windows)))

    def close_window(self, index):
        top, _ = self.date_windows.pop(index)
        top.destroy()


def _tk_index(text, position):
    """Tk 8.6's index of the character boundary before text[position]: it counts a character
    beyond U+FFFF as two, and an index between those two corrupts the entry's memory (a Tk fault
    that the edits here must not set off)."""
    return position + sum(1 for c in text[:position] if ord(c) > 0xFFFF)

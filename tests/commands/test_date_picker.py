"""The calendar icon's date window: the marked day, reopening, several windows, on top briefly."""

import datetime

import pytest

from tests.support.display import needs_display
from tests.support.main_window import run_scenario

pytestmark = needs_display

MARK = "#3B8ED0"
# Generous: on a loaded machine the window may take long to be built and shown.
ORDINARY_WAIT_S = 10
POLL_MS = 20


def _today_key():
    today = datetime.date.today()
    return f"{today.year}-{today.month}-{today.day}"


def _marked(calendar):
    return sorted(key for key, button in calendar.data["日曆按鈕"].items() if button.cget("fg_color") == MARK)


def _another_day(calendar, *but):
    return next(key for key in calendar.data["日曆按鈕"] if key not in (_today_key(), *but))


def _job_dates(outcome):
    return [f"{job['年']}-{job['月']}-{job['日']}" for job in outcome.jobs]


def _first_opening(window):
    calendar = window.open_date_picker()
    return _marked(calendar), calendar.winfo_toplevel().title()


def test_first_opening_marks_today():
    assert run_scenario(_first_opening).result == ([_today_key()], "日期")


def _calendar_with_its_own_names(window, key, colour):
    from pelicanworks_model import calendar_widget

    calendar_widget.DAY_BUTTONS, calendar_widget.SELECTED_COLOUR = key, colour
    calendar = window.open_date_picker()
    buttons = calendar.data[key]
    at_opening = sorted(day for day, button in buttons.items() if button.cget("fg_color") == colour)
    picked = next(day for day in buttons if day != _today_key())
    window.press(buttons[picked])
    buttons[picked].configure(fg_color="gray25")
    window.tick()
    return at_opening, picked, buttons[picked].cget("fg_color")


def test_the_window_finds_and_marks_days_by_the_calendars_own_key_and_colour():
    at_opening, picked, picked_colour = run_scenario(_calendar_with_its_own_names, "day buttons", "#2F7A4D").result
    assert at_opening == [_today_key()]
    assert picked_colour == "#2F7A4D", f"the refresh marks {picked} again"


def _pick_close_reopen(window):
    first = window.open_date_picker()
    picked = _another_day(first)
    window.press(first.data["日曆按鈕"][picked])
    window.tick()
    first.winfo_toplevel().destroy()
    window.tick()
    second = window.open_date_picker()
    marked_at_opening = _marked(second)
    window.tick()
    window.press()
    return picked, marked_at_opening


def test_a_picked_day_survives_closing_and_reopening():
    outcome = run_scenario(_pick_close_reopen)
    picked, marked_at_opening = outcome.result
    assert marked_at_opening == [picked]
    assert _job_dates(outcome) == [picked], "the new window must not put today back"


def _pick_in_the_next_month_then_reopen(window, in_older_window):
    # The refresh has not read the pick (or never reads it, in an older window): the receipt date
    # is still today, and the next window must show and mark it.
    picked_in = window.open_date_picker()
    if in_older_window:
        window.open_date_picker()
    window.press(picked_in.grid_slaves(row=0, column=6)[0])  # the › arrow
    window.press(next(iter(picked_in.data["日曆按鈕"].values())))
    return _marked(window.open_date_picker())


@pytest.mark.parametrize("in_older_window", [False, True], ids=["pick not yet read", "pick in an older window"])
def test_a_pick_the_window_has_not_taken_does_not_hide_the_receipt_date(in_older_window):
    assert run_scenario(_pick_in_the_next_month_then_reopen, in_older_window).result == [_today_key()]


def _two_windows(window):
    older = window.open_date_picker()
    newer = window.open_date_picker()
    in_older = _another_day(older)
    window.press(older.data["日曆按鈕"][in_older])
    window.tick()
    window.press()
    in_newer = _another_day(newer, in_older)
    window.press(newer.data["日曆按鈕"][in_newer])
    window.tick()
    window.press()
    return in_newer


def test_only_the_newest_window_sets_the_date():
    outcome = run_scenario(_two_windows)
    assert _job_dates(outcome) == [_today_key(), outcome.result]


def _topmost_over_time(window):
    import time

    import customtkinter

    # Without a window manager Tk never confirms a change on a shown window, so what
    # `wm attributes` reads back proves nothing: the requests are noted in the order they come,
    # with the timer each one runs in, and the timer's own delay is measured.
    events = []
    running_timer = []  # (delay, armed at) of the timer callback running now
    real_init, real_attributes = customtkinter.CTkToplevel.__init__, customtkinter.CTkToplevel.attributes
    real_after = customtkinter.CTkToplevel.after

    def init(top, *args, **kwargs):
        real_init(top, *args, **kwargs)

        def on_map(event):
            if event.widget is top:  # the toplevel's binding also sees its children's events
                events.append(("shown", None))

        top.bind("<Map>", on_map, add=True)

    def after(top, ms, func=None, *args):
        if func is None:
            return real_after(top, ms)
        armed_at = time.monotonic()

        def timed(*call_args):
            running_timer.append((ms, armed_at))
            try:
                return func(*call_args)
            finally:
                running_timer.pop()

        return real_after(top, ms, timed, *args)

    def attributes(top, *args):
        if args[:1] == ("-topmost",) and len(args) == 2:
            timer = None
            if running_timer:
                delay, armed_at = running_timer[-1]
                timer = (delay, (time.monotonic() - armed_at) * 1000)
            events.append(("on top" if args[1] else "ordinary", timer))
        return real_attributes(top, *args)

    customtkinter.CTkToplevel.__init__ = init
    customtkinter.CTkToplevel.after, customtkinter.CTkToplevel.attributes = after, attributes
    window.open_date_picker()
    deadline = time.monotonic() + ORDINARY_WAIT_S
    while not any(what == "ordinary" for what, _ in events) and time.monotonic() < deadline:
        window.wait(POLL_MS)
    return events


def test_the_window_shows_on_top_and_a_100_ms_timer_makes_it_ordinary():
    events = run_scenario(_topmost_over_time).result
    assert [what for what, _ in events] == ["on top", "shown", "ordinary"]
    delay, waited_ms = events[2][1]
    assert delay == 100
    # A timer never fires early; on a loaded machine it may fire late, which is no fault.
    assert waited_ms >= 95

import datetime

import pytest

from tests.support.display import needs_display
from tests.support.gestures import click
from tests.support.window_process import run_in_window

pytestmark = needs_display

SELECTED = "#3B8ED0"


def open_picker(root):
    """A date window as the receipt program opens it: a 250x250 toplevel holding one calendar."""
    import customtkinter

    from pelicanworks_model import Customtkinter_Model

    window = customtkinter.CTkToplevel(root)
    window.geometry("250x250")
    calendar = Customtkinter_Model().CTkCalendar(window, calendar_button=True)
    calendar.grid(row=0, column=0, sticky="new")
    calendar.update()
    return calendar


def shown_month(calendar):
    year, month = calendar.grid_slaves(row=0, column=1)[0].cget("text").rstrip("月").split("年")
    return int(year), int(month)


def turn_to(calendar, year, month):
    """Click ‹ or › until the calendar shows that month."""
    previous, following = calendar.grid_slaves(row=0, column=0)[0], calendar.grid_slaves(row=0, column=6)[0]
    while shown_month(calendar) != (year, month):
        click(following if shown_month(calendar) < (year, month) else previous)


def day_colours(calendar):
    return {key: button.cget("fg_color") for key, button in calendar.data["日曆按鈕"].items()}


def keys_case(root):
    calendar = open_picker(root)
    turn_to(calendar, 2027, 1)
    return sorted(calendar.data["日曆按鈕"]), calendar.grid_slaves(row=0, column=1)[0].cget("text")


def test_day_keys_have_no_leading_zeros():
    keys, title = run_in_window(keys_case)
    assert title == "2027年1月"
    assert keys == sorted(f"2027-1-{day}" for day in range(1, 32))


def year_end_case(root):
    calendar = open_picker(root)
    turn_to(calendar, 2026, 12)
    december = calendar.data["日曆按鈕"]
    turn_to(calendar, 2027, 2)
    february = dict(calendar.data["日曆按鈕"])
    turn_to(calendar, 2026, 11)
    return {
        "old_buttons_gone": not any(button.winfo_exists() for button in december.values()),
        "february": sorted(february),
        "november": sorted(calendar.data["日曆按鈕"]),
        "laid_out_by_weekday": {
            key: (button.grid_info()["row"], button.grid_info()["column"])
            for key, button in calendar.data["日曆按鈕"].items()
            if key in ("2026-11-1", "2026-11-30")
        },
    }


def test_month_navigation_crosses_the_year_end_both_ways():
    result = run_in_window(year_end_case)
    assert result["old_buttons_gone"]
    assert result["february"] == sorted(f"2027-2-{day}" for day in range(1, 29))
    assert result["november"] == sorted(f"2026-11-{day}" for day in range(1, 31))
    # 1 November 2026 is a Sunday (first column, first week); the 30th is the Monday four weeks later.
    assert result["laid_out_by_weekday"] == {"2026-11-1": (2, 0), "2026-11-30": (6, 1)}


def selection_case(root):
    calendar = open_picker(root)
    turn_to(calendar, 2026, 3)
    with pytest.raises(LookupError, match="no day has been picked"):
        calendar.get_day()
    nothing_picked = calendar.picked_day()
    buttons = calendar.data["日曆按鈕"]
    buttons["2026-3-10"].configure(fg_color=SELECTED)  # the window marks the recorded date
    click(buttons["2026-3-7"])
    first = calendar.get_day(), day_colours(calendar)
    picked_as_given = calendar.picked_day()
    click(buttons["2026-3-21"])
    second = calendar.get_day(), day_colours(calendar)
    turn_to(calendar, 2026, 4)
    away = calendar.get_day(), [key for key, colour in day_colours(calendar).items() if colour == SELECTED]
    turn_to(calendar, 2026, 3)
    back = [key for key, colour in day_colours(calendar).items() if colour == SELECTED]
    return nothing_picked, picked_as_given, first, second, away, back


def test_a_click_selects_one_day_and_navigation_keeps_it():
    nothing_picked, picked_as_given, first, second, away, back = run_in_window(selection_case)
    assert nothing_picked is None, "picked_day answers without raising"
    assert picked_as_given == first[0]
    assert first[0] == {"年": 2026, "月": 3, "日": 7}
    assert [key for key, colour in first[1].items() if colour == SELECTED] == ["2026-3-7"]
    assert second[0] == {"年": 2026, "月": 3, "日": 21}
    assert [key for key, colour in second[1].items() if colour == SELECTED] == ["2026-3-21"]
    assert second[1]["2026-3-7"] == second[1]["2026-3-8"] != SELECTED
    assert away == ({"年": 2026, "月": 3, "日": 21}, [])
    assert back == ["2026-3-21"]


def opening_month_case(root):
    first = open_picker(root)
    today = datetime.date.today()
    opened_first = shown_month(first)
    turn_to(first, 2025, 6)
    click(first.data["日曆按鈕"]["2025-6-30"])
    first.picked_day()  # as the window reads it into the receipt date
    turn_to(first, 2025, 9)
    click(first.data["日曆按鈕"]["2025-9-1"])  # not read: the receipt date stays 30 June
    second = open_picker(root)
    try:
        second.get_day()
        fresh_has_day = True
    except LookupError:
        fresh_has_day = False
    return {
        "first_opens_on_today": opened_first == (today.year, today.month),
        "second_opens_on": shown_month(second),
        "second_keys_are_that_month": all(key.startswith("2025-6-") for key in second.data["日曆按鈕"]),
        "fresh_has_day": fresh_has_day,
        "second_marks_nothing": SELECTED not in day_colours(second).values(),
    }


def test_a_new_calendar_opens_on_the_month_of_the_day_read_last():
    assert run_in_window(opening_month_case) == {
        "first_opens_on_today": True,
        "second_opens_on": (2025, 6),
        "second_keys_are_that_month": True,
        "fresh_has_day": False,
        "second_marks_nothing": True,
    }


def fit_case(root):
    calendar = open_picker(root)
    sizes = {}
    # August 2026 spans six weeks (the most a month can), February 2026 exactly four.
    for year, month in ((2026, 8), (2026, 2)):
        turn_to(calendar, year, month)
        calendar.update()
        sizes[f"{year}-{month}"] = (calendar.winfo_reqwidth(), calendar.winfo_reqheight())
    return sizes


def test_calendar_fits_the_250_by_250_date_window():
    for width, height in run_in_window(fit_case).values():
        assert width <= 250 and height <= 250


def refused_mode_case(root):
    from pelicanworks_model import Customtkinter_Model

    with pytest.raises(ValueError, match="calendar_button=True"):
        Customtkinter_Model().CTkCalendar(root, calendar_button=False)


def test_only_the_button_mode_is_offered():
    run_in_window(refused_mode_case)

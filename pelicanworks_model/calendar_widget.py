"""Month calendar whose days are buttons; the receipt date is picked by clicking one."""

import calendar
import datetime

import customtkinter

from .change_only import ChangeOnlyButton
from .fonts import arrow_font, label_font, small_font

# Sunday first, as on Taiwanese wall calendars.
WEEKDAY_NAMES = ("日", "一", "二", "三", "四", "五", "六")
FIRST_WEEKDAY = calendar.SUNDAY
SELECTED_COLOUR = "#3B8ED0"
# The selected day keeps a blue under the mouse, so the click shows at once.
SELECTED_HOVER_COLOUR = "#36719F"
DAY_COLOUR = ("gray78", "gray25")
DAY_HOVER_COLOUR = ("gray70", "gray35")
DAY_TEXT_COLOUR = ("gray10", "gray92")
DAY_BUTTON_SIZE = (30, 24)
CELL_PAD = 2
EDGE_PAD = 6
DAY_BUTTONS = "日曆按鈕"

# The day picked_day() or get_day() gave last in this process. The window copies that day into the receipt date
# (a pick it has not read yet, or made in an older calendar, never gets there), so a new calendar
# opens on its month and the window finds the recorded day among the buttons.
_last_handed_over = None


def day_key(day):
    """Key of a day in data["日曆按鈕"]: year, month and day without leading zeros."""
    return f"{day.year}-{day.month}-{day.day}"


class CTkCalendar(customtkinter.CTkFrame):
    """One month of day buttons under a title with previous/next month buttons."""

    def __init__(self, master, calendar_button=True, **frame_options):
        if not calendar_button:
            raise ValueError("CTkCalendar only offers clickable day buttons (calendar_button=True)")
        super().__init__(master, **frame_options)
        self.data = {DAY_BUTTONS: {}}
        self._selected = None
        self._day_font = small_font()
        opening = _last_handed_over or datetime.date.today()
        self._year, self._month = opening.year, opening.month
        self._build_heading()
        self._show_month()

    def picked_day(self):
        """The clicked day as {"年", "月", "日"}, or None while no day has been clicked here.
        Calendars made after a day is given open on that day's month."""
        global _last_handed_over
        if self._selected is None:
            return None
        _last_handed_over = self._selected
        return {"年": self._selected.year, "月": self._selected.month, "日": self._selected.day}

    def get_day(self):
        """The clicked day as picked_day() gives it; LookupError while no day has been clicked here."""
        day = self.picked_day()
        if day is None:
            raise LookupError("no day has been picked in this calendar yet")
        return day

    def _build_heading(self):
        for column, arrow, months in ((0, "‹", -1), (6, "›", 1)):
            customtkinter.CTkButton(
                self,
                text=arrow,
                width=DAY_BUTTON_SIZE[0],
                height=DAY_BUTTON_SIZE[1],
                font=arrow_font(),
                command=lambda months=months: self._turn(months),
            ).grid(row=0, column=column, padx=_column_padx(column), pady=(EDGE_PAD, CELL_PAD))
        self._title = customtkinter.CTkLabel(self, text="", font=label_font())
        self._title.grid(row=0, column=1, columnspan=5, pady=(EDGE_PAD, CELL_PAD))
        for column, name in enumerate(WEEKDAY_NAMES):
            customtkinter.CTkLabel(self, text=name, font=self._day_font, height=18).grid(
                row=1, column=column, padx=_column_padx(column)
            )

    def _turn(self, months):
        year, month_index = divmod(self._year * 12 + self._month - 1 + months, 12)
        self._year, self._month = year, month_index + 1
        self._show_month()

    def _show_month(self):
        for button in self.data[DAY_BUTTONS].values():
            button.destroy()
        self._title.configure(text=f"{self._year}年{self._month}月")
        weeks = calendar.Calendar(FIRST_WEEKDAY).monthdatescalendar(self._year, self._month)
        buttons = {}
        for week_index, week in enumerate(weeks):
            for column, day in enumerate(week):
                if day.month != self._month:
                    continue
                button = ChangeOnlyButton(
                    self,
                    text=str(day.day),
                    width=DAY_BUTTON_SIZE[0],
                    height=DAY_BUTTON_SIZE[1],
                    font=self._day_font,
                    text_color=DAY_TEXT_COLOUR,
                    command=lambda picked=day: self._pick(picked),
                    **_day_colours(day == self._selected),
                )
                last_week = week_index == len(weeks) - 1
                button.grid(
                    row=week_index + 2,
                    column=column,
                    padx=_column_padx(column),
                    pady=(CELL_PAD, EDGE_PAD if last_week else CELL_PAD),
                )
                buttons[day_key(day)] = button
        self.data[DAY_BUTTONS] = buttons

    def _pick(self, day):
        self._selected = day
        # Any day may carry the highlight (the window also marks the recorded date), so all others are reset.
        picked_key = day_key(day)
        for key, button in self.data[DAY_BUTTONS].items():
            button.configure(**_day_colours(key == picked_key))


def _day_colours(selected):
    if selected:
        return {"fg_color": SELECTED_COLOUR, "hover_color": SELECTED_HOVER_COLOUR}
    return {"fg_color": DAY_COLOUR, "hover_color": DAY_HOVER_COLOUR}


def _column_padx(column):
    left = EDGE_PAD if column == 0 else CELL_PAD
    right = EDGE_PAD if column == len(WEEKDAY_NAMES) - 1 else CELL_PAD
    return left, right

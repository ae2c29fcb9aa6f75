"""The first question of 匯出: which period. The month shown, the months from one to another, or a
year, each chosen from the months and years the register has receipts in."""

import tkinter

import customtkinter

from ..register.months import Month, roc_year_text
from ..register.periods import Period
from . import list_look, texts
from .dialogs import WRAP_PIXELS, Dialog
from .keyboard import reach_choice_by_keyboard
from .month_choice import MonthChoice

ONE_MONTH, MONTHS, YEAR = "month", "months", "year"
PADDING = 20
GAP = 4


class PeriodDialog(Dialog):
    def __init__(self, master, shown: Month, this_month: Month, months: list[Month]):
        """`shown`: the month the window shows; `months`: the register's, newest first."""
        super().__init__(master, texts.EXPORT_TITLE, texts.EXPORT_WHICH_PERIOD)
        self._shown = shown
        self._months = {month.text(): month for month in months or [shown]}
        years = sorted({month.year for month in self._months.values()}, reverse=True)
        self._years = {texts.YEAR.format(year=roc_year_text(year)): year for year in years}
        # The menus start at the month shown, or the newest of the register's when it has none.
        first_month = shown.text() if shown.text() in self._months else next(iter(self._months))
        shown_year = texts.YEAR.format(year=roc_year_text(shown.year))
        first_year = shown_year if shown_year in self._years else next(iter(self._years))
        self.kind = tkinter.StringVar(self, value=ONE_MONTH)
        one_month = texts.THIS_MONTH if shown == this_month else texts.CHOSEN_MONTH
        # One grid, so that the menus of the months and of the year stand in line.
        grid = customtkinter.CTkFrame(self, fg_color="transparent")
        grid.grid(row=1, column=0, columnspan=2, sticky="w", padx=PADDING)
        self.choices = {}
        self._choice(grid, 0, one_month.format(month=shown.text()), ONE_MONTH).grid(columnspan=5)
        self._choice(grid, 1, texts.EXPORT_MONTHS, MONTHS)
        self._label(grid, 1, 1, texts.EXPORT_FROM)
        self.from_menu = self._menu(grid, 1, 2, self._months, first_month, MONTHS)
        self._label(grid, 1, 3, texts.EXPORT_UNTIL)
        self.until_menu = self._menu(grid, 1, 4, self._months, first_month, MONTHS)
        self._choice(grid, 2, texts.EXPORT_YEAR, YEAR)
        self.year_menu = self._menu(grid, 2, 2, self._years, first_year, YEAR)

        self.hint = customtkinter.CTkLabel(
            self, text="", text_color=list_look.ERROR_COLOUR, font=list_look.ui_font(), wraplength=WRAP_PIXELS
        )
        self.hint.grid(row=2, column=0, columnspan=2, padx=PADDING, sticky="w")
        self.buttons(3, texts.NEXT)

    def accept(self) -> None:
        try:
            self.answer = self._period()
        except ValueError as problem:
            # The period's own words, for the shop.
            self.hint.configure(text=f"{problem}。")
            return
        self.destroy()

    def _period(self) -> Period:
        kind = self.kind.get()
        if kind == MONTHS:
            return Period(self._months[self.from_menu.get()], self._months[self.until_menu.get()])
        if kind == YEAR:
            return Period.of_year(self._years[self.year_menu.get()])
        return Period.of_month(self._shown)

    def _choice(self, grid, row: int, text: str, kind: str) -> customtkinter.CTkRadioButton:
        choice = customtkinter.CTkRadioButton(grid, text=text, variable=self.kind, value=kind, font=list_look.ui_font())
        choice.grid(row=row, column=0, sticky="w", pady=GAP)
        reach_choice_by_keyboard(choice, list_look.focus_ring_colour(), list_look.dark("CTkToplevel", "fg_color"))
        self.choices[kind] = choice
        return choice

    def _label(self, grid, row: int, column: int, text: str) -> None:
        customtkinter.CTkLabel(grid, text=text, font=list_look.ui_font()).grid(row=row, column=column, padx=GAP * 2)

    def _menu(self, grid, row: int, column: int, values: dict, chosen: str, kind: str) -> MonthChoice:
        """A menu of `values`; choosing in it chooses its kind of period too."""
        menu = MonthChoice(grid, chosen, on_choose=lambda _value: self.kind.set(kind))
        menu.set_values(list(values))
        menu.grid(row=row, column=column, sticky="w", pady=GAP)
        return menu


def ask_period(master, shown: Month, this_month: Month, months: list[Month]) -> Period | None:
    """The period the shop chose, or None when it cancelled."""
    dialog = PeriodDialog(master, shown, this_month, months)
    return dialog.wait(dialog.choices[ONE_MONTH])

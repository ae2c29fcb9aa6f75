"""The month choice: a button that drops down the months as a Tk menu, which the keyboard works
too (Enter or Space opens it, the arrow keys move in it, Enter chooses, Escape closes)."""

import tkinter
from collections.abc import Callable

import customtkinter

from . import list_look
from .keyboard import reach_by_keyboard

OPEN_MARK = "  ▾"
WIDTH = 150


class MonthChoice(customtkinter.CTkButton):
    def __init__(self, master, first: str, on_choose: Callable[[str], None]):
        super().__init__(master, text=first + OPEN_MARK, width=WIDTH, font=list_look.ui_font(), command=self.open)
        self._on_choose = on_choose
        self._values = [first]
        self._chosen = first
        self.menu = tkinter.Menu(self, tearoff=False, **list_look.menu_colours(self))
        reach_by_keyboard(self, list_look.focus_ring_colour())
        self._fill_menu()

    @property
    def values(self) -> list[str]:
        return list(self._values)

    def set_values(self, values: list[str]) -> None:
        self._values = list(values)
        self._fill_menu()

    def get(self) -> str:
        return self._chosen

    def set(self, value: str) -> None:
        self._chosen = value
        self.configure(text=value + OPEN_MARK)

    def open(self) -> None:
        """Drops the menu down under the button, the month chosen now lit."""
        self.menu.tk_popup(self.winfo_rootx(), self.winfo_rooty() + self.winfo_height())
        if self._chosen in self._values:
            self.menu.activate(self._values.index(self._chosen))

    def _fill_menu(self) -> None:
        self.menu.delete(0, "end")
        for value in self._values:
            self.menu.add_command(label=value, command=lambda value=value: self._choose(value))

    def _choose(self, value: str) -> None:
        self.set(value)
        self._on_choose(value)

"""The search box and the month choice above the list. A search runs once typing has paused, or at
once on Enter."""

from collections.abc import Callable

import customtkinter

from ..register.months import Month
from ..windows.select_all import select_all_on_ctrl_a
from . import list_look, texts
from .month_choice import MonthChoice

SEARCH_PAUSE_MS = 150
SEARCH_WIDTH = 300


class FilterBar(customtkinter.CTkFrame):
    def __init__(self, master, on_change: Callable[[], None]):
        super().__init__(master, fg_color="transparent")
        self._on_change = on_change
        self._pending_search: str | None = None
        self._months: dict[str, Month | None] = {texts.ALL_MONTHS: None}

        self._searched_for: str | None = None
        # A text variable would hide the placeholder, so the entry's own events tell of typing.
        self.search = customtkinter.CTkEntry(
            self,
            placeholder_text=texts.SEARCH_PLACEHOLDER,
            width=SEARCH_WIDTH,
            font=list_look.ui_font(),
        )
        self.search.grid(row=0, column=0, sticky="w")
        select_all_on_ctrl_a(self.search)
        label = customtkinter.CTkLabel(self, text=texts.MONTH_LABEL, font=list_look.ui_font())
        label.grid(row=0, column=1, padx=(20, 8))
        self.month_menu = MonthChoice(self, texts.ALL_MONTHS, on_choose=lambda _choice: on_change())
        self.month_menu.grid(row=0, column=2)
        for event in ("<KeyRelease>", "<<Paste>>", "<<Cut>>"):
            self.search.bind(event, self._typed)
        # Enter searches at once, without waiting for the pause.
        self.search.bind("<Return>", lambda _event: self._search_now())
        unfocused = self.search.cget("border_color")
        self.search.bind("<FocusIn>", lambda _event: self.search.configure(border_color=list_look.focus_ring_colour()))
        self.search.bind("<FocusOut>", lambda _event: self.search.configure(border_color=unfocused))

    def set_months(self, months: list[Month]) -> None:
        """Offers 全部 and each month present; a month chosen before stays chosen."""
        self._months = {texts.ALL_MONTHS: None} | {month.text(): month for month in months}
        self.month_menu.set_values(list(self._months))
        if self.month_menu.get() not in self._months:
            self.month_menu.set(texts.ALL_MONTHS)

    @property
    def months(self) -> list[Month]:
        """The months offered, newest first."""
        return [month for month in self._months.values() if month is not None]

    @property
    def month(self) -> Month | None:
        return self._months.get(self.month_menu.get())

    @property
    def search_for(self) -> str | None:
        return self.search.get().strip() or None

    def _typed(self, _event=None) -> None:
        if self._pending_search is not None:
            self.after_cancel(self._pending_search)
        self._pending_search = self.after(SEARCH_PAUSE_MS, self._search_now)

    def _search_now(self) -> None:
        if self._pending_search is not None:
            self.after_cancel(self._pending_search)
        self._pending_search = None
        if self.search_for != self._searched_for:
            self._searched_for = self.search_for
            self._on_change()

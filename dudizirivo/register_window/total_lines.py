"""The two lines under the list that add up issued receipts: today's (日結) and the month shown's,
then, when the list holds more or less than that month (全部, or a search), what it holds. Void,
pending and failed receipts are no sales and are not added up. The lines keep their height, so
that a search never moves the list."""

import customtkinter

from . import list_look, texts
from .day_and_month import DayAndMonth

DAY_MONTH_GAP = 28


class TotalLines(customtkinter.CTkFrame):
    def __init__(self, master):
        super().__init__(master, fg_color="transparent")
        self.grid_columnconfigure(0, weight=1)
        self._day = customtkinter.CTkLabel(self, text="", font=list_look.ui_font())
        self._day.grid(row=0, column=1, sticky="e", padx=(0, DAY_MONTH_GAP))
        self._month = customtkinter.CTkLabel(self, text="", font=list_look.ui_font())
        self._month.grid(row=0, column=2, sticky="e")
        self._listed = customtkinter.CTkLabel(self, text="", font=list_look.ui_font())
        self._listed.grid(row=1, column=0, columnspan=3, sticky="e")

    def show(self, figures: DayAndMonth, month_label: str, listed: str | None) -> None:
        """`listed`: the line of what the list holds, or None when it holds the month shown."""
        self._day.configure(text=texts.DAY_TOTAL.format(count=figures.today_issued, total=figures.today_total))
        self._month.configure(
            text=texts.MONTH_TOTAL.format(month=month_label, count=figures.month_issued, total=figures.month_total)
        )
        self._listed.configure(text=(listed or "") + texts.NOT_COUNTED)

    @property
    def lines(self) -> tuple[str, str, str]:
        """What the day, month and listed lines say."""
        return self._day.cget("text"), self._month.cget("text"), self._listed.cget("text")

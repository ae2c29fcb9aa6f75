"""The line under the list that says what happened: a count, a finished act, or an error."""

import customtkinter

from . import list_look

WRAP_PIXELS = 900


class MessageLine(customtkinter.CTkLabel):
    def __init__(self, master):
        super().__init__(master, text="", font=list_look.ui_font(), anchor="w", justify="left", wraplength=WRAP_PIXELS)
        self._normal_colour = list_look.dark("CTkLabel", "text_color")

    def say(self, text: str) -> None:
        self.configure(text=text, text_color=self._normal_colour)

    def warn(self, text: str) -> None:
        self.configure(text=text, text_color=list_look.ERROR_COLOUR)

    def clear(self) -> None:
        self.configure(text="")

    @property
    def text(self) -> str:
        return self.cget("text")

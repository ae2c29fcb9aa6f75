"""The lines under the list that say why the chosen receipt failed or was voided. They keep their
height whatever they say, so that choosing a row never moves the list under the pointer."""

import customtkinter

from . import list_look

LINES = 3
WRAP_PIXELS = 860


class DetailLine(customtkinter.CTkFrame):
    def __init__(self, master):
        super().__init__(master, fg_color="transparent", height=LINES * list_look.line_height(master))
        self.grid_propagate(False)
        self.grid_columnconfigure(0, weight=1)
        self._label = customtkinter.CTkLabel(
            self, text="", font=list_look.ui_font(), anchor="nw", justify="left", wraplength=WRAP_PIXELS
        )
        self._label.grid(row=0, column=0, sticky="new")

    def show(self, text: str) -> None:
        self._label.configure(text=text)

    @property
    def text(self) -> str:
        return self._label.cget("text")

"""Widgets whose setters do nothing when the value is already in place.

The window refreshes itself twice a second and writes the same texts and colours
again and again; each real write makes Tk re-layout and redraw the widget.
"""

import tkinter

import customtkinter


class ChangeOnlyButton(customtkinter.CTkButton):
    """A CTkButton whose configure() skips options that already hold the given values."""

    def configure(self, require_redraw=False, **options):
        if not require_redraw and all(self.cget(name) == value for name, value in options.items()):
            return
        super().configure(require_redraw=require_redraw, **options)


class ChangeOnlyStringVar:
    """Text holder of a read-only entry: set() only writes a text that differs from the shown one."""

    def __init__(self, master):
        self.variable = tkinter.StringVar(master=master, value="")

    def set(self, text):
        text = str(text)
        if text != self.variable.get():
            self.variable.set(text)

    def get(self):
        return self.variable.get()

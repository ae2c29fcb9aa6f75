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
    """Text holder of a read-only entry: set() only writes a text that differs from the shown one.

    Only set() writes the variable (the entry is read-only), so a Python copy of the shown text
    answers get() and the comparison without a call into Tcl.
    """

    def __init__(self, master):
        self.variable = tkinter.StringVar(master=master, value="")
        self._shown = ""

    def set(self, text):
        text = str(text)
        if text != self._shown:
            # First the copy: a trace on the variable may read get() while the write runs.
            self._shown = text
            self.variable.set(text)

    def get(self):
        return self._shown

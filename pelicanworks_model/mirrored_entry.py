"""An entry that answers get() from a Python copy of its text.

The receipt window reads every item field twice a second, and asking Tk for a text is a round trip
into Tcl per field, although the text changes only when the user edits it. A write trace on the
entry's text variable keeps the copy current on every change: typing, insert(), delete().
"""

import tkinter

import customtkinter


class MirroredEntry(customtkinter.CTkEntry):
    """A CTkEntry with its own text variable; get() costs no call into Tcl."""

    def __init__(self, master, **options):
        self._text_variable = tkinter.StringVar(master=master, value="")
        self._text = ""
        super().__init__(master, textvariable=self._text_variable, **options)
        self._text_variable.trace_add("write", self._copy_text)

    def _copy_text(self, *_trace_arguments):
        self._text = self._text_variable.get()

    def get(self):
        return self._text

"""A column of labelled single-line fields, read back by label."""

import customtkinter

from .fonts import label_font

ENTRY_WIDTH = 280


class Set_Table:
    """Label on the left, entry on the right, one row per add_entry_name call."""

    def __init__(self, parent):
        self._parent = parent
        self._entries = {}

    def add_entry_name(self, name):
        if name in self._entries:
            raise ValueError(f"a field labelled {name!r} already exists")
        row = len(self._entries)
        label = customtkinter.CTkLabel(self._parent, text=name, font=label_font())
        label.grid(row=row, column=0, padx=(0, 10), pady=5, sticky="e")
        entry = customtkinter.CTkEntry(self._parent, width=ENTRY_WIDTH)
        entry.grid(row=row, column=1, pady=5, sticky="w")
        self._entries[name] = entry

    def get(self, name):
        try:
            entry = self._entries[name]
        except KeyError:
            raise KeyError(f"no field labelled {name!r}; known: {list(self._entries)}") from None
        return entry.get()

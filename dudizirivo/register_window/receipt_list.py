"""The list of receipts: a fixed set of Treeview rows, refilled from the register as the user
scrolls, so that 100,000 receipts cost no more than the rows on screen."""

from collections.abc import Callable
from tkinter import ttk

import customtkinter

from ..register.records import FAILED, VOID, ReceiptSummary
from . import list_look, texts
from .keyboard import FOCUS_RING_WIDTH
from .row_texts import row_texts

# The date column holds the longest date the register can hold, 民前1911/01/01.
COLUMN_WIDTHS = (120, 130, 230, 110, 110, 90)
COLUMN_ANCHORS = ("w", "center", "w", "center", "e", "center")
WHEEL_ROWS = 3
FIRST_ROWS = 20

ROW_TAGS = {VOID: (list_look.VOID_TAG,), FAILED: (list_look.FAILED_TAG,)}

# fetch(offset, limit) -> the receipts at those places of the current filter.
Fetch = Callable[[int, int], list[ReceiptSummary]]


class ReceiptList(customtkinter.CTkFrame):
    def __init__(
        self,
        master,
        fetch: Fetch,
        on_open: Callable[[], None],
        on_select: Callable[[], None],
        on_user_move: Callable[[], None],
    ):
        """`on_select` follows every change of the chosen receipt; `on_user_move` only the user's own
        (a click on a row, the arrow keys), not a refill from the register."""
        super().__init__(master)
        self._fetch = fetch
        self._on_open = on_open
        self._on_user_move = on_user_move
        self._total = 0
        self._offset = 0
        self._rows = FIRST_ROWS
        self._shown: list[ReceiptSummary] = []
        self._selected_number: str | None = None

        list_look.style_list(self)
        column_ids = [f"c{index}" for index in range(len(texts.COLUMNS))]
        self.tree = ttk.Treeview(
            self,
            columns=column_ids,
            show="headings",
            style=list_look.LIST_STYLE,
            selectmode="browse",
            height=FIRST_ROWS,
        )
        for column, heading, width, anchor in zip(column_ids, texts.COLUMNS, COLUMN_WIDTHS, COLUMN_ANCHORS):
            self.tree.heading(column, text=heading, anchor=anchor)
            self.tree.column(column, width=width, minwidth=60, anchor=anchor, stretch=column == "c2")
        self.tree.tag_configure(list_look.VOID_TAG, foreground=list_look.void_foreground())
        self.tree.tag_configure(list_look.FAILED_TAG, foreground=list_look.ERROR_COLOUR)
        self.tree.bind("<<TreeviewSelect>>", lambda _event: on_select())
        self.scrollbar = customtkinter.CTkScrollbar(self, command=self._on_scrollbar)
        self.tree.grid(row=0, column=0, sticky="nsew", padx=(6, 0), pady=6)
        self.scrollbar.grid(row=0, column=1, sticky="ns", pady=6)
        self.grid_rowconfigure(0, weight=1)
        self.grid_columnconfigure(0, weight=1)
        self._bind_keys()

    def show(self, total: int) -> None:
        """Starts over at the newest of `total` receipts."""
        self._total = total
        self._offset = 0
        self._refill()

    def reload(self, total: int) -> None:
        """Reads the rows at the same place again (the register changed under them)."""
        self._total = total
        self._refill()

    def selected(self) -> ReceiptSummary | None:
        chosen = self.tree.selection()
        return self._shown[int(chosen[0])] if chosen else None

    def scroll_to(self, offset: int) -> None:
        self._offset = offset
        self._refill()

    def _refill(self) -> None:
        # The chosen receipt stays chosen when it scrolls out of sight and back.
        chosen = self.selected()
        if chosen is not None:
            self._selected_number = chosen.number
        self._offset = max(0, min(self._offset, self._total - self._rows))
        self._shown = self._fetch(self._offset, self._rows) if self._total else []
        self.tree.delete(*self.tree.get_children())
        for slot, receipt in enumerate(self._shown):
            tags = ROW_TAGS.get(receipt.status, ())
            self.tree.insert("", "end", iid=str(slot), values=row_texts(receipt), tags=tags)
            if receipt.number is not None and receipt.number == self._selected_number:
                self.tree.selection_set(str(slot))
        self._set_scrollbar()

    def _set_scrollbar(self) -> None:
        if self._total <= self._rows:
            self.scrollbar.set(0.0, 1.0)
        else:
            self.scrollbar.set(self._offset / self._total, (self._offset + self._rows) / self._total)

    def _on_scrollbar(self, action: str, amount, unit: str | None = None) -> None:
        if action == "moveto":
            self.scroll_to(round(float(amount) * self._total))
        else:
            step = self._rows if unit == "pages" else 1
            self.scroll_to(self._offset + int(amount) * step)

    def _bind_keys(self) -> None:
        tree = self.tree
        tree.bind("<Configure>", self._on_resize)
        tree.bind("<Double-Button-1>", self._double_click)
        tree.bind("<ButtonPress-1>", lambda _event: self._on_user_move())
        # The rows draw no focus of their own: the frame around them shows it.
        tree.bind(
            "<FocusIn>",
            lambda _event: self.configure(border_width=FOCUS_RING_WIDTH, border_color=list_look.focus_ring_colour()),
        )
        tree.bind("<FocusOut>", lambda _event: self.configure(border_width=0))
        tree.bind("<Return>", lambda _event: self._on_open())
        tree.bind("<MouseWheel>", lambda event: self._scroll_rows(-WHEEL_ROWS if event.delta > 0 else WHEEL_ROWS))
        tree.bind("<Button-4>", lambda _event: self._scroll_rows(-WHEEL_ROWS))
        tree.bind("<Button-5>", lambda _event: self._scroll_rows(WHEEL_ROWS))
        tree.bind("<Up>", lambda _event: self._step_selection(-1))
        tree.bind("<Down>", lambda _event: self._step_selection(1))
        tree.bind("<Prior>", lambda _event: self._scroll_rows(-self._rows))
        tree.bind("<Next>", lambda _event: self._scroll_rows(self._rows))
        tree.bind("<Home>", lambda _event: self._scroll_rows(-self._total))
        tree.bind("<End>", lambda _event: self._scroll_rows(self._total))

    def _double_click(self, event) -> None:
        # On a row only: a double click on a heading or the empty space below the rows opens nothing.
        if self.tree.identify_region(event.x, event.y) == "cell":
            self._on_open()

    def _scroll_rows(self, rows: int) -> str:
        self.scroll_to(self._offset + rows)
        return "break"

    def _step_selection(self, step: int) -> str:
        """Moves the selection one row; past the edge of the rows on screen, the list scrolls."""
        self._on_user_move()
        chosen = self.tree.selection()
        slot = int(chosen[0]) + step if chosen else 0
        if slot < 0 or slot >= len(self._shown):
            before = self._offset
            self.scroll_to(self._offset + step)
            slot = min(max(slot - (self._offset - before), 0), len(self._shown) - 1)
        if self._shown:
            self.tree.selection_set(str(slot))
            self.tree.focus(str(slot))
        return "break"

    def _on_resize(self, event) -> None:
        rows = max(1, (event.height - self._heading_height()) // list_look.ROW_HEIGHT)
        if rows != self._rows:
            self._rows = rows
            self.tree.configure(height=rows)
            self._refill()

    def _heading_height(self) -> int:
        # The first row starts right under the heading.
        first = self.tree.bbox("0") if self._shown else ""
        return first[1] if first else list_look.ROW_HEIGHT

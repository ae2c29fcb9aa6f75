"""A person at the 收據簿 window. The window runs in a child process of its own on a real register,
driven with real X input (tests/support/window_driver.py); `Screen` adds what the window's list and
month menus take.

`play(data_folder, person, *args)` runs `person(screen, *args)` (a module-level function, so that
the child can import it) and returns what it returns.
"""

from __future__ import annotations

import os

from dudizirivo.files.folders import CONFIG_DIR_VARIABLE, DATA_DIR_VARIABLE, LOG_DIR_VARIABLE
from tests.support.window_driver import Driver, run_beside_loop
from tests.support.window_process import run_in_window_process


def play(data_folder, person, *args):
    return run_in_window_process(_child, str(data_folder), person, args)


class Screen(Driver):
    """The driver, with the 收據簿 window's list and menus."""

    def click_row(self, slot: int) -> None:
        def middle(window):
            tree = window.list.tree
            # Empty until the row has been laid out on screen.
            box = tree.bbox(str(slot))
            if not box:
                return None
            x, y, width, height = box
            return tree.winfo_rootx() + x + width // 2, tree.winfo_rooty() + y + height // 2

        self.click_at(*self.wait_for(middle, what=f"row {slot} shown"))

    def choose_month(self, shown: str) -> None:
        """Opens the month menu and clicks `shown` in it."""
        self.choose_in(lambda window: window.filters.month_menu, shown)

    def choose_in(self, choice_of, shown: str) -> None:
        """Opens the menu of the month or year choice `choice_of(window)` and clicks `shown` in it."""
        choice = self.ask(choice_of)
        self.click(lambda _window: choice)
        self.wait_for(lambda _window: choice.menu.winfo_ismapped(), what="the menu open")
        self.click_at(*self.ask(lambda _window: _menu_entry_centre(choice.menu, shown)))
        self.wait_for(lambda _window: choice.get() == shown, what=f"{shown} chosen")

    def rows(self) -> list[tuple]:
        return self.ask(_rows)

    def message(self) -> str:
        return self.ask(lambda window: window.message.text)


def _child(data_folder, person, args):
    # The shop's settings beside its data folder, as the tests' folders have them; never the
    # settings of whoever runs the tests.
    os.environ.update(
        {
            DATA_DIR_VARIABLE: data_folder,
            CONFIG_DIR_VARIABLE: os.path.join(os.path.dirname(data_folder), "config"),
            LOG_DIR_VARIABLE: os.path.join(data_folder, "log"),
        }
    )
    from dudizirivo.register_window.receipt_book_window import open_register_window

    window = open_register_window()
    try:
        return run_beside_loop(Screen(window, window.root), person, *args)
    finally:
        if window.store is not None:
            window.store.close()


def _rows(window):
    tree = window.list.tree
    return [
        (tuple(map(str, tree.item(item, "values"))), tuple(tree.item(item, "tags"))) for item in tree.get_children()
    ]


def _menu_entry_centre(menu, label):
    index = next(entry for entry in range(menu.index("end") + 1) if menu.entrycget(entry, "label") == label)
    top = menu.yposition(index)
    bottom = menu.yposition(index + 1) if index < menu.index("end") else menu.winfo_height()
    return menu.winfo_rootx() + menu.winfo_width() // 2, menu.winfo_rooty() + (top + bottom) // 2

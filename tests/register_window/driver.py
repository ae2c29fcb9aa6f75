"""A person at the 收據簿 window. The window runs in a child process of its own on a real register;
a thread of that child moves the pointer, clicks and types with real X events (xdotool), and asks
the window's thread what is on screen.

`play(data_folder, person, *args)` runs `person(screen, *args)` (a module-level function, so that
the child can import it) and returns what it returns.
"""

from __future__ import annotations

import os
import queue
import threading
import time

from dudizirivo.files.folders import CONFIG_DIR_VARIABLE, DATA_DIR_VARIABLE, LOG_DIR_VARIABLE
from tests.support import xdotool
from tests.support.window_process import run_in_window_process

ASK_POLL_MS = 20
CHINESE_TYPING_DELAY_MS = 80
WAIT_S = 30
POLL_S = 0.05


def play(data_folder, person, *args):
    return run_in_window_process(_child, str(data_folder), person, args)


class Screen:
    """What the person thread may do; every look at a widget happens on the window's thread."""

    def __init__(self, window):
        self.window = window
        self._asked: queue.Queue = queue.Queue()
        self.closed = threading.Event()
        window.root.bind("<Destroy>", lambda event: event.widget is window.root and self.closed.set(), add=True)

    def ask(self, question):
        """`question(window)`, answered on the window's thread."""
        answer: queue.Queue = queue.Queue()
        self._asked.put((question, answer))
        ok, value = answer.get(timeout=WAIT_S)
        if not ok:
            raise value
        return value

    def wait_for(self, question, timeout: float = WAIT_S):
        """The first true answer to `question(window)`."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = self.ask(question)
            if value:
                return value
            time.sleep(POLL_S)
        raise AssertionError(f"{question.__name__ if hasattr(question, '__name__') else question} stayed false")

    def click(self, widget_of) -> None:
        """Clicks the middle of the widget `widget_of(window)` returns."""
        self.click_at(*self.wait_for(lambda window: _centre(widget_of(window))))

    def click_at(self, x: int, y: int) -> None:
        xdotool.xdotool("mousemove", "--sync", x, y, "click", "1")

    def wheel_down(self, notches: int) -> None:
        """Turns the mouse wheel towards the user where the pointer is."""
        xdotool.xdotool("click", "--repeat", notches, "--delay", 30, "5")

    def click_row(self, slot: int) -> None:
        def middle(window):
            tree = window.list.tree
            # Empty until the row has been laid out on screen.
            box = tree.bbox(str(slot))
            if not box:
                return None
            x, y, width, height = box
            return tree.winfo_rootx() + x + width // 2, tree.winfo_rooty() + y + height // 2

        self.click_at(*self.wait_for(middle))

    def choose_month(self, shown: str) -> None:
        """Opens the month menu and clicks `shown` in it."""
        self.choose_in(lambda window: window.filters.month_menu, shown)

    def choose_in(self, choice_of, shown: str) -> None:
        """Opens the menu of the month or year choice `choice_of(window)` and clicks `shown` in it."""
        choice = self.ask(choice_of)
        self.click(lambda _window: choice)
        self.wait_for(lambda _window: choice.menu.winfo_ismapped())
        self.click_at(*self.ask(lambda _window: _menu_entry_centre(choice.menu, shown)))
        self.wait_for(lambda _window: choice.get() == shown)

    def type(self, text: str) -> None:
        # xdotool types a character missing from the keyboard map by remapping a spare key for it;
        # too quick a pace lets a later remapping reach the window before the earlier key does.
        xdotool.xdotool("type", "--delay", CHINESE_TYPING_DELAY_MS, text)

    def key(self, *keys: str) -> None:
        xdotool.xdotool("key", "--delay", 30, *keys)

    def close(self) -> None:
        """Asks the window to close, as its close button does, and waits until it has closed."""
        xdotool.close_window(int(self.ask(lambda window: window.root.wm_frame()), 16))
        if not self.closed.wait(WAIT_S):
            raise AssertionError(f"the window did not close within {WAIT_S} s")

    def rows(self) -> list[tuple]:
        return self.ask(_rows)

    def message(self) -> str:
        return self.ask(lambda window: window.message.text)

    def dialog(self):
        """The open dialog window, once it is on screen."""
        return self.wait_for(_open_dialog)

    def answer_questions(self) -> None:
        """Runs on the window's thread until the person is done."""
        while not self._asked.empty():
            question, answer = self._asked.get_nowait()
            try:
                answer.put((True, question(self.window)))
            except BaseException as error:  # handed to the person thread, which raises it
                answer.put((False, error))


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
    screen = Screen(window)
    outcome = {}

    def run_person():
        try:
            outcome["value"] = person(screen, *args)
        except BaseException as error:  # raised again on the test's side
            outcome["error"] = error

    thread = threading.Thread(target=run_person, daemon=True)

    def keep_answering():
        screen.answer_questions()
        if thread.is_alive():
            window.root.after(ASK_POLL_MS, keep_answering)
        else:
            window.root.destroy()

    window.root.after(0, thread.start)
    window.root.after(ASK_POLL_MS, keep_answering)
    try:
        window.root.mainloop()
        # The window may close before the person is done (a test that closes it).
        thread.join(WAIT_S)
    finally:
        if window.store is not None:
            window.store.close()
        # The person's failure first: closing the window under an open dialog only follows from it.
        if "error" in outcome:
            raise outcome["error"]
    return outcome["value"]


def _centre(widget):
    """The middle of `widget` on the screen; None until it is shown."""
    widget.update_idletasks()
    if not widget.winfo_ismapped():
        return None
    return widget.winfo_rootx() + widget.winfo_width() // 2, widget.winfo_rooty() + widget.winfo_height() // 2


def _rows(window):
    tree = window.list.tree
    return [
        (tuple(map(str, tree.item(item, "values"))), tuple(tree.item(item, "tags"))) for item in tree.get_children()
    ]


def _open_dialog(window):
    import customtkinter

    for child in window.root.winfo_children():
        if isinstance(child, customtkinter.CTkToplevel) and child.winfo_ismapped():
            return child
    return None


def _menu_entry_centre(menu, label):
    index = next(entry for entry in range(menu.index("end") + 1) if menu.entrycget(entry, "label") == label)
    top = menu.yposition(index)
    bottom = menu.yposition(index + 1) if index < menu.index("end") else menu.winfo_height()
    return menu.winfo_rootx() + menu.winfo_width() // 2, menu.winfo_rooty() + (top + bottom) // 2

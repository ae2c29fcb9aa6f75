"""A person at a window, driven with real X input: a thread of the window's process moves the
pointer, clicks and types with xdotool while the window's event loop runs, and reads what is on
screen only by asking the loop (Tk is not thread-safe).

`run_beside_loop(driver, person, *args)` runs `person(driver, *args)` on that thread and returns
what it returns; the window-specific openers (tests/register_window, tests/setup_window) build the
window and its `Driver` and call it.
"""

from __future__ import annotations

import queue
import threading
import time

from tests.support import xdotool

ANSWER_EVERY_MS = 20
# Long enough for a busy machine to open a dialog or finish a save; a failing wait only takes longer.
WAIT_S = 30
POLL_S = 0.05
# How long typed text may take to show before a person that types again takes it for lost.
LOST_TYPING_S = 5
KEY_DELAY_MS = 30
CORNER_INSET = 5
WHEEL_NOTCH_DELAY_MS = 30
# Tk's question box over the main window; over another Tk window it is that window's path + this.
QUESTION_BOX = ".__tk__messagebox"


class Driver:
    """What the person's thread may do; every look at a widget happens on the window's loop.

    `window` is what questions are asked of, `root` the Tk root whose loop answers them.
    """

    def __init__(self, window, root):
        self.window, self.root = window, root
        self._asked: queue.Queue = queue.Queue()
        self.closed = threading.Event()
        root.bind("<Destroy>", lambda event: event.widget is root and self.closed.set(), add=True)

    def ask(self, question):
        """`question(window)`, answered on the window's loop."""
        answer: queue.Queue = queue.Queue()
        self._asked.put((question, answer))
        ok, value = answer.get(timeout=WAIT_S)
        if not ok:
            raise value
        return value

    def wait_for(self, question, settled=bool, what: str = "", timeout: float = WAIT_S):
        """The first answer to `question(window)` that is `settled`; X input takes a moment to arrive."""
        deadline = time.monotonic() + timeout
        while not settled(value := self.ask(question)):
            if time.monotonic() > deadline:
                raise AssertionError(f"{what or getattr(question, '__name__', question)}: still {value!r}")
            time.sleep(POLL_S)
        return value

    def click(self, widget_of) -> None:
        """Clicks the middle of the widget `widget_of(window)` returns, once it is shown."""
        self.click_at(*self.wait_for(lambda window: _centre(widget_of(window)), what="the widget to click shown"))

    def click_at(self, x: int, y: int) -> None:
        """Clicks at (x, y) of the screen."""
        xdotool.xdotool("mousemove", "--sync", x, y, "click", "1")

    def click_tk(self, path: str) -> None:
        """Clicks the middle of `path`, a widget of a dialog Tk made itself, once it is shown."""
        self.wait_shown(path)
        self.click_at(*self.tk_centre(path))

    def tk_centre(self, path: str) -> tuple[int, int]:
        """The middle of `path` on the screen; Tk's own dialogs are known to tkinter by their paths only."""
        return self.ask(lambda _window: _tk_centre(self.root.tk, path))

    def is_shown(self, path: str) -> bool:
        """Whether `path`, a window Tk made itself (its file dialog, its question box), is up now."""
        return self.ask(lambda _window: _tk_shown(self.root.tk, path))

    def wait_shown(self, path: str, what: str = "") -> None:
        """Waits until `path`, a window Tk made itself (its file dialog, its question box), is up."""
        self.wait_for(lambda _window: _tk_shown(self.root.tk, path), what=what or f"{path} shown")

    def wait_gone(self, path: str, what: str = "") -> None:
        self.wait_for(lambda _window: not _tk_shown(self.root.tk, path), what=what or f"{path} gone")

    def point_into_window(self) -> None:
        """Puts the pointer inside the window's corner: without a window manager, keys go to the
        window under the pointer."""
        x, y = self.ask(lambda _window: (self.root.winfo_rootx(), self.root.winfo_rooty()))
        xdotool.xdotool("mousemove", "--sync", x + CORNER_INSET, y + CORNER_INSET)

    def wheel_down(self, notches: int) -> None:
        """Turns the mouse wheel towards the user where the pointer is."""
        xdotool.xdotool("click", "--repeat", notches, "--delay", WHEEL_NOTCH_DELAY_MS, "5")

    def type(self, text: str) -> None:
        """Types `text` (any Unicode) key by key into what has the keyboard; slowly, since a
        character beyond the keyboard map can be lost at a quick pace (see xdotool.SLOW_TYPING_DELAY_MS)."""
        xdotool.type_text(text, xdotool.SLOW_TYPING_DELAY_MS)

    def key(self, *keys: str) -> None:
        xdotool.xdotool("key", "--delay", KEY_DELAY_MS, *keys)

    def close(self) -> None:
        """Asks the window to close, as its close button does, and waits until it has closed."""
        xdotool.close_window(int(self.ask(lambda _window: self.root.wm_frame()), 16))
        self.wait_closed("the window did not close")

    def wait_closed(self, what: str) -> None:
        """Waits until the window is gone (its loop has ended then: nothing more can be asked)."""
        if not self.closed.wait(WAIT_S):
            raise AssertionError(f"{what} within {WAIT_S} s")

    def dialog(self):
        """The open dialog window, once it is on screen."""
        return self.wait_for(lambda _window: open_dialog(self.root), what="a dialog open")

    def answer_questions(self) -> None:
        """On the window's loop: answers what the person has asked since the last time."""
        while not self._asked.empty():
            question, answer = self._asked.get_nowait()
            try:
                answer.put((True, question(self.window)))
            except BaseException as error:  # handed to the person's thread, which raises it
                answer.put((False, error))


def run_beside_loop(driver: Driver, person, *args):
    """Runs `person(driver, *args)` on a thread while the window's loop runs, answering its
    questions; closes the window when the person is done, unless it closed it itself. The person's
    error is raised again here, with its traceback."""
    outcome = {}

    def run_person():
        try:
            outcome["value"] = person(driver, *args)
        except BaseException as error:  # raised again on the test's side
            outcome["error"] = error

    thread = threading.Thread(target=run_person, daemon=True)

    def keep_answering():
        driver.answer_questions()
        if thread.is_alive():
            driver.root.after(ANSWER_EVERY_MS, keep_answering)
        else:
            driver.root.destroy()

    driver.root.after(0, thread.start)
    driver.root.after(ANSWER_EVERY_MS, keep_answering)
    try:
        driver.root.mainloop()
        # The window may close before the person is done (a person that closes it).
        thread.join(WAIT_S)
    finally:
        # The person's failure first: what goes wrong in closing the window only follows from it.
        if "error" in outcome:
            raise outcome["error"]
    return outcome["value"]


def open_dialog(root):
    """The dialog window open over `root`, or None; on the loop."""
    import customtkinter

    for child in root.winfo_children():
        if isinstance(child, customtkinter.CTkToplevel) and child.winfo_ismapped():
            return child
    return None


def _centre(widget):
    """The middle of `widget` on the screen; None until it is shown."""
    widget.update_idletasks()
    if not widget.winfo_ismapped():
        return None
    return widget.winfo_rootx() + widget.winfo_width() // 2, widget.winfo_rooty() + widget.winfo_height() // 2


def _tk_shown(tk, path) -> bool:
    return bool(int(tk.call("winfo", "exists", path))) and bool(int(tk.call("winfo", "ismapped", path)))


def _tk_centre(tk, path) -> tuple[int, int]:
    x, y = (int(tk.call("winfo", f"root{axis}", path)) for axis in "xy")
    width, height = (int(tk.call("winfo", size, path)) for size in ("width", "height"))
    return x + width // 2, y + height // 2

"""The 店家資料 window in a window process, driven by real X input from a thread while its event
loop runs; the thread reads the window's state through the loop (Tk is not thread-safe)."""

from __future__ import annotations

import contextlib
import queue
import subprocess
import threading
import time
import tkinter
import traceback

from tests.support import xdotool

POLL_MS = 20
STEP_TIMEOUT_S = 30
WAIT_S = 5
# Tk's question box, which tkinter does not list among the window's children.
QUESTION_BOX = ".__tk__messagebox"


class Driver:
    def __init__(self, app):
        self._app, self._calls = app, queue.Queue()

    def on_loop(self, function):
        """Runs `function()` on the event loop and returns its result."""
        answer = queue.Queue()
        self._calls.put((function, answer))
        ok, value = answer.get(timeout=STEP_TIMEOUT_S)
        if not ok:
            raise RuntimeError(value)
        return value

    def _serve(self):
        while not self._calls.empty():
            function, answer = self._calls.get()
            try:
                answer.put((True, function()))
            except Exception:  # handed to the driving thread, which fails the scenario
                answer.put((False, traceback.format_exc()))
        self._app.after(POLL_MS, self._serve)


def find_setup_window(timeout: float = xdotool.COMMAND_TIMEOUT_S) -> int:
    """The 店家資料 window's X id, waiting until it is shown; TimeoutError when it is not."""
    from dudizirivo.setup_window.shop_details_window import WINDOW_TITLE_ASCII_END

    return xdotool.wait_for_window_matching(f"{WINDOW_TITLE_ASCII_END}$", timeout)


def drive(profile, script):
    """Opens the window on `profile` as the program makes it (Tk's dialogs in Chinese), runs
    `script(driver, window, x_window)` on a thread once the window takes keys, closes the window and
    returns what the script returned."""
    from dudizirivo import _renderer
    from dudizirivo.setup_window.app import make_setup_window

    window = make_setup_window(profile, _renderer)
    app = window.app
    driver = Driver(app)
    result = {}

    def run_script():
        try:
            x_window = find_setup_window()
            # The window puts the cursor into its first field once idle; keys sent before are lost.
            first = window.entries["name"]
            wait_until(driver, lambda: getattr(app.focus_get(), "master", None) is first, bool, "first focus")
            result["value"] = script(driver, window, x_window)
        except BaseException:
            result["error"] = traceback.format_exc()
        finally:
            # The script may have closed the window itself.
            with contextlib.suppress(RuntimeError, tkinter.TclError):
                app.after(0, app.destroy)

    app.after(POLL_MS, driver._serve)
    driving = threading.Thread(target=run_script, daemon=True)
    driving.start()
    app.mainloop()
    # The script may go on after closing the window itself.
    driving.join(STEP_TIMEOUT_S)
    if "error" in result:
        raise AssertionError(result["error"])
    return result["value"]


def wait_until(driver, read, settled, what):
    """What `read()` gives on the event loop once `settled(value)`; X input takes a moment to arrive."""
    deadline = time.monotonic() + WAIT_S
    while not settled(value := driver.on_loop(read)):
        if time.monotonic() > deadline:
            raise AssertionError(f"{what}: still {value!r}")
        time.sleep(0.05)
    return value


def status_text(driver, window):
    return wait_until(driver, lambda: window.status.cget("text"), bool, "nothing in the status line")


def click_on(driver, widget) -> None:
    """A real click in the middle of `widget`, wherever on the screen it is (a dialog's too)."""
    x, y = driver.on_loop(
        lambda: (widget.winfo_rootx() + widget.winfo_width() // 2, widget.winfo_rooty() + widget.winfo_height() // 2)
    )
    xdotool.click_on_screen(x, y)


def question_shown(window) -> bool:
    """Whether Tk's question box is up."""
    return bool(int(window.app.tk.call("winfo", "exists", QUESTION_BOX)))


def wait_until_closed(x_window, what) -> None:
    """Waits for the window to go; asked of X, since the window's event loop has ended."""
    deadline = time.monotonic() + WAIT_S
    while _window_shown(x_window):
        assert time.monotonic() < deadline, what
        time.sleep(0.05)


def _window_shown(x_window) -> bool:
    try:
        xdotool.xdotool("getwindowname", x_window)
    except subprocess.CalledProcessError:
        return False
    return True

"""The 店家資料 window in a window process, driven by real X input from a thread while its event
loop runs; the thread reads the window's state through the loop (Tk is not thread-safe)."""

from __future__ import annotations

import contextlib
import queue
import threading
import tkinter
import traceback

from tests.support import xdotool

POLL_MS = 20
STEP_TIMEOUT_S = 30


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
    from dudizirivo.setup_window.window import WINDOW_TITLE_ASCII_END

    return xdotool.wait_for_window_matching(f"{WINDOW_TITLE_ASCII_END}$", timeout)


def drive(profile, script):
    """Opens the window on `profile`, runs `script(driver, window, x_window)` on a thread, closes the
    window and returns what the script returned."""
    import customtkinter

    from dudizirivo import _renderer
    from dudizirivo.setup_window.window import SetupWindow

    customtkinter.set_appearance_mode("dark")
    app = customtkinter.CTk()
    window = SetupWindow(app, profile, _renderer)
    driver = Driver(app)
    result = {}

    def run_script():
        try:
            x_window = find_setup_window()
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

"""The 店家資料 window in a window process of its own, driven with real X input
(tests/support/window_driver.py).

`drive(profile, script, *args)` runs `script(driver, *args)` (a module-level function, so that the
child can import it) once the window takes keys, and returns what it returns.
"""

from __future__ import annotations

from tests.support import xdotool
from tests.support.window_driver import Driver, run_beside_loop
from tests.support.window_process import run_in_window_process


def find_setup_window(timeout: float = xdotool.COMMAND_TIMEOUT_S) -> int:
    """The 店家資料 window's X id, waiting until it is shown; TimeoutError when it is not."""
    from dudizirivo.setup_window.shop_details_window import WINDOW_TITLE_ASCII_END

    return xdotool.wait_for_window_matching(f"{WINDOW_TITLE_ASCII_END}$", timeout)


def drive(profile, script, *args):
    """Opens the window on `profile` as the program makes it (Tk's dialogs in Chinese) and closes it
    when the script is done. The driver asks its questions of the window (`window.app` is its root)."""
    return run_in_window_process(_child, profile, script, args)


def status_text(driver):
    return driver.wait_for(lambda window: window.status.cget("text"), what="nothing in the status line")


def _child(profile, script, args):
    from dudizirivo import _renderer
    from dudizirivo.setup_window.app import make_setup_window

    window = make_setup_window(profile, _renderer)
    return run_beside_loop(Driver(window, window.app), _once_it_takes_keys, script, args)


def _once_it_takes_keys(driver, script, args):
    find_setup_window()
    # The window puts the cursor into its first field once idle; keys sent before are lost.
    driver.wait_for(
        lambda window: getattr(window.app.focus_get(), "master", None) is window.entries["name"], what="first focus"
    )
    return script(driver, *args)

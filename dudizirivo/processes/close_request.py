"""A request to close, from outside the window: Ctrl+C, SIGTERM (logout, shutdown, `kill`) and the
closing of the console the program runs in. Each closes the window the way its close button does,
whenever it comes; the host then finishes every queued receipt and exits normally."""

import contextlib
import signal
import tkinter

from .close_signals import CLOSE_SIGNALS
from .console_close import on_console_close


class CloseRequest:
    """Notes a request and closes the window once its event loop runs.

    Python runs a signal handler on the main thread between two steps of whatever runs there, so
    a request may come while the window is still being built. Destroying it then would pull the
    window from under the code still building it, so the close waits for the event loop: a request
    made before the loop starts closes the window as soon as the loop runs. Inside the loop the
    destroy is left to the loop too, so that no Tk callback is cut off half-way.
    """

    def __init__(self, log):
        self._log = log
        self.asked = False
        self._window_in_loop = None

    def ask(self, reason: str) -> None:
        if not self.asked:
            self._log.info("asked to close (%s): the queued receipts are finished first", reason)
        self.asked = True
        if self._window_in_loop is not None:
            _close_from_the_loop(self._window_in_loop)

    def run_loop(self, real_mainloop, window, *args, **kwargs):
        self._window_in_loop = window
        try:
            if self.asked:
                _close_from_the_loop(window)
            return real_mainloop(window, *args, **kwargs)
        finally:
            self._window_in_loop = None


def _close_from_the_loop(window) -> None:
    window.after_idle(window.destroy)


@contextlib.contextmanager
def closes_on_request(log):
    """While active, the close signals and the console's closing ask the window to close, and
    every Tk event loop started is one that such a request can end."""
    request = CloseRequest(log)
    real_mainloop = tkinter.Misc.mainloop

    def mainloop(window, *args, **kwargs):
        return request.run_loop(real_mainloop, window, *args, **kwargs)

    def on_signal(signal_number, _frame):
        request.ask(signal.Signals(signal_number).name)

    previous = {number: signal.signal(number, on_signal) for number in CLOSE_SIGNALS}
    tkinter.Misc.mainloop = mainloop
    try:
        with on_console_close(request.ask):
            yield request
    finally:
        tkinter.Misc.mainloop = real_mainloop
        for number, handler in previous.items():
            signal.signal(number, handler)

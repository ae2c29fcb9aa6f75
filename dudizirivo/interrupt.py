"""Ctrl+C closes the window the way its close button does."""

import contextlib
import signal
import tkinter


@contextlib.contextmanager
def window_closes_on_interrupt():
    """While active, SIGINT destroys the Tk main window; before there is one it interrupts as usual.

    Python runs the handler on the main thread between Tk events (the window's 500 ms refresh
    wakes the loop), and the destroy itself is left to the event loop so that no Tk callback is
    cut off half-way. The window then returns and sends its end signals as on a normal close.
    """

    def close_window(_signal_number, _frame):
        # tkinter keeps the main window here; Tk.destroy resets it to None.
        window = tkinter._default_root
        if window is None:
            raise KeyboardInterrupt
        window.after_idle(window.destroy)

    previous = signal.signal(signal.SIGINT, close_window)
    try:
        yield
    finally:
        signal.signal(signal.SIGINT, previous)

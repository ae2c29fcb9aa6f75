"""The console the program runs in goes away: its window is closed, the user logs off or the
system shuts down. Each system says so in its own way."""

import contextlib
import signal
import sys
import threading

# Windows ends a process whose handler has returned from these events; the handler keeps it until
# the program has finished (the system still ends it after its own time limit).
_CTRL_CLOSE_EVENT, _CTRL_LOGOFF_EVENT, _CTRL_SHUTDOWN_EVENT = 2, 5, 6
_WINDOWS_CLOSE_EVENTS = {
    _CTRL_CLOSE_EVENT: "console closed",
    _CTRL_LOGOFF_EVENT: "logoff",
    _CTRL_SHUTDOWN_EVENT: "shutdown",
}


@contextlib.contextmanager
def on_console_close(ask_to_close):
    """While active, `ask_to_close(reason)` runs on the main thread when the console goes away."""
    if sys.platform == "win32":
        with _windows_console_events(ask_to_close):
            yield
    else:
        # Linux and macOS: the terminal hangs up.
        with _hang_up(ask_to_close):
            yield


@contextlib.contextmanager
def _hang_up(ask_to_close):
    previous = signal.signal(signal.SIGHUP, lambda _number, _frame: ask_to_close("SIGHUP"))
    try:
        yield
    finally:
        signal.signal(signal.SIGHUP, previous)


@contextlib.contextmanager
def _windows_console_events(ask_to_close):
    import _thread
    import ctypes
    from ctypes import wintypes

    finished = threading.Event()
    reasons = []

    # The handler below runs on a thread of the system's own; it hands the request to the main
    # thread as a SIGTERM, whose Python handler runs there.
    def on_handed_over(_number, _frame):
        ask_to_close(reasons[-1] if reasons else "SIGTERM")

    previous_term = signal.signal(signal.SIGTERM, on_handed_over)

    @ctypes.WINFUNCTYPE(wintypes.BOOL, wintypes.DWORD)
    def handler(event):
        if event not in _WINDOWS_CLOSE_EVENTS:
            return False  # Ctrl+C and Ctrl+Break arrive as signals
        reasons.append(_WINDOWS_CLOSE_EVENTS[event])
        _thread.interrupt_main(signal.SIGTERM)
        finished.wait()
        return True

    kernel32 = ctypes.WinDLL("kernel32", use_last_error=True)
    # Refused only where the process has no console; then there is none to close, and Ctrl+C and
    # SIGTERM still close the program.
    kernel32.SetConsoleCtrlHandler(handler, True)
    try:
        yield
    finally:
        finished.set()
        kernel32.SetConsoleCtrlHandler(handler, False)
        signal.signal(signal.SIGTERM, previous_term)

"""The signals that ask the program to close: Ctrl+C, SIGTERM (logout, shutdown, `kill`), Ctrl+Break
in a Windows console, and the terminal hanging up. A logout or a shutdown sends them to every process
of the session at once: the host answers them by closing the window, and the receipt worker ignores
them, so that it finishes the jobs queued before the window's final None."""

import signal


def _signals(*names: str) -> tuple[signal.Signals, ...]:
    # Each system has only some of them: SIGBREAK is Windows's, SIGHUP that of Linux and macOS.
    return tuple(getattr(signal, name) for name in names if hasattr(signal, name))


CLOSE_SIGNALS = _signals("SIGINT", "SIGTERM", "SIGBREAK")
HANG_UP_SIGNALS = _signals("SIGHUP")

"""Exclusive locks on files, dropped by the operating system when their process dies: a process
killed while it holds one never leaves it held."""

import contextlib
import sys
import time
from pathlib import Path

# How often a waiting process looks again; a lock is held for a receipt's render at most.
POLL_S = 0.05


class LockHeld(Exception):
    """Another process holds the lock."""


@contextlib.contextmanager
def exclusive_lock(path: Path, *, wait_s: float | None = 0.0):
    """Holds an exclusive lock on `path` (created when missing) while the block runs. Waits up to
    `wait_s` seconds for another process to let go (None: as long as it takes), then raises
    LockHeld."""
    path.parent.mkdir(parents=True, exist_ok=True)
    with open(path, "a+b") as handle:
        deadline = None if wait_s is None else time.monotonic() + wait_s
        while not _try_lock(handle):
            if deadline is not None and time.monotonic() >= deadline:
                raise LockHeld(str(path))
            time.sleep(POLL_S)
        yield


def _try_lock(handle) -> bool:
    if sys.platform == "win32":
        import msvcrt

        handle.seek(0)
        try:
            msvcrt.locking(handle.fileno(), msvcrt.LK_NBLCK, 1)
        except OSError:
            return False
        return True
    import fcntl

    try:
        fcntl.flock(handle.fileno(), fcntl.LOCK_EX | fcntl.LOCK_NB)
    except BlockingIOError:
        return False
    return True

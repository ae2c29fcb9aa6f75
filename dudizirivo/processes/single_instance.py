"""One running copy of the program per user: two would hand out the same receipt numbers and
render each other's pending jobs."""

from contextlib import ExitStack, contextmanager
from pathlib import Path

from ..files.file_lock import LockHeld, exclusive_lock

ALREADY_RUNNING_MESSAGE = "dudizirivo 已經在執行中，請使用已開啟的視窗。"
# A start waits this long for the lock: `is_running` holds it for a moment when no copy runs, and
# a start in that moment must not take the look for a running copy.
START_WAIT_S = 1.0


class AlreadyRunning(Exception):
    pass


@contextmanager
def only_instance(lock_path: Path):
    """Holds an exclusive lock on `lock_path` while the block runs; raises AlreadyRunning when
    another process holds it. The operating system drops the lock when the process dies."""
    with ExitStack() as held:
        try:
            held.enter_context(exclusive_lock(lock_path, wait_s=START_WAIT_S))
        except LockHeld as error:
            raise AlreadyRunning from error
        yield


def is_running(lock_path: Path) -> bool:
    """Whether a copy of the program runs now, without waiting. A lock file that is missing or
    cannot be opened is held by no copy: each copy opens it the same way to run."""
    if not lock_path.is_file():
        return False
    try:
        with exclusive_lock(lock_path):
            return False
    except LockHeld:
        return True
    except OSError:
        return False

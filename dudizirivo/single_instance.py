"""One running copy of the program per user: two would hand out the same receipt numbers and
render each other's pending jobs."""

import sys
from contextlib import contextmanager
from pathlib import Path

ALREADY_RUNNING_MESSAGE = "dudizirivo 已經在執行中，請使用已開啟的視窗。"


class AlreadyRunning(Exception):
    pass


@contextmanager
def only_instance(lock_path: Path):
    """Holds an exclusive lock on `lock_path` while the block runs; raises AlreadyRunning when
    another process holds it. The operating system drops the lock when the process dies."""
    lock_path.parent.mkdir(parents=True, exist_ok=True)
    with open(lock_path, "a+b") as handle:
        _lock(handle)
        yield


def _lock(handle) -> None:
    if sys.platform == "win32":
        import msvcrt

        handle.seek(0)
        try:
            msvcrt.locking(handle.fileno(), msvcrt.LK_NBLCK, 1)
        except OSError as error:
            raise AlreadyRunning from error
    else:
        import fcntl

        try:
            fcntl.flock(handle.fileno(), fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError as error:
            raise AlreadyRunning from error

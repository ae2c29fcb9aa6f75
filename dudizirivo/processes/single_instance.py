"""One running copy of the program per user: two would hand out the same receipt numbers and
render each other's pending jobs."""

from contextlib import ExitStack, contextmanager
from pathlib import Path

from ..files.file_lock import LockHeld, exclusive_lock

ALREADY_RUNNING_MESSAGE = "dudizirivo 已經在執行中，請使用已開啟的視窗。"


class AlreadyRunning(Exception):
    pass


@contextmanager
def only_instance(lock_path: Path):
    """Holds an exclusive lock on `lock_path` while the block runs; raises AlreadyRunning when
    another process holds it. The operating system drops the lock when the process dies."""
    with ExitStack() as held:
        try:
            held.enter_context(exclusive_lock(lock_path))
        except LockHeld as error:
            raise AlreadyRunning from error
        yield

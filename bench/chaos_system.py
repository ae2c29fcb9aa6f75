"""What bench/chaos.py needs from Linux: a small tmpfs that a ballast file fills up, and the
process tree: the host's receipt worker, and workers that a killed host leaves behind, which the
chaos run adopts (as a child subreaper) so that it can see and end them."""

from __future__ import annotations

import contextlib
import ctypes
import errno
import os
import signal
import subprocess
from pathlib import Path

PR_SET_CHILD_SUBREAPER = 36
# How much less the ballast tries each time the file system refuses its size.
BALLAST_STEP = 256 * 1024


def become_subreaper() -> None:
    """Orphans of this process's descendants become its children instead of init's."""
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")


def children(pid: int) -> list[int]:
    found = []
    with contextlib.suppress(FileNotFoundError, ProcessLookupError):
        for task in os.listdir(f"/proc/{pid}/task"):
            with contextlib.suppress(FileNotFoundError, ProcessLookupError):
                found += [int(child) for child in Path(f"/proc/{pid}/task/{task}/children").read_text().split()]
    return found


def command_line(pid: int) -> str:
    try:
        return Path(f"/proc/{pid}/cmdline").read_bytes().replace(b"\0", b" ").decode(errors="replace")
    except (FileNotFoundError, ProcessLookupError):
        return ""


def is_receipt_worker(pid: int) -> bool:
    """multiprocessing's spawned child; the resource tracker it also starts is not a worker."""
    line = command_line(pid)
    return "spawn_main" in line and "resource_tracker" not in line


def alive(pid: int) -> bool:
    """Whether `pid` runs; reaps it when it is a finished child of this process."""
    try:
        state = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[0]
    except (FileNotFoundError, ProcessLookupError, IndexError):
        return False
    if state in ("Z", "X"):
        with contextlib.suppress(ChildProcessError):
            os.waitpid(pid, os.WNOHANG)
        return False
    return True


def kill(pid: int) -> bool:
    """SIGKILL to `pid`; False when it was gone already."""
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        return False
    return True


def kill_tree(pid: int) -> None:
    """SIGKILL to `pid` and everything below it, the children first."""
    for child in children(pid):
        kill_tree(child)
    kill(pid)


class Tmpfs:
    """A RAM file system of `size` (e.g. "512M") mounted at `path`; needs the right to mount."""

    def __init__(self, path: Path, size: str):
        self.path = path
        path.mkdir(parents=True, exist_ok=True)
        subprocess.run(
            ["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", str(path)],
            check=True,
            capture_output=True,
            text=True,
        )

    def unmount(self) -> None:
        # Lazy: a process that still holds a file there must not keep the mount alive.
        subprocess.run(["umount", "-l", str(self.path)], check=False, capture_output=True)

    def free_bytes(self) -> int:
        status = os.statvfs(self.path)
        return status.f_bavail * status.f_frsize


class Ballast:
    """A file that takes every free byte of its file system while it is there."""

    def __init__(self, path: Path):
        self.path = path

    @property
    def there(self) -> bool:
        return self.path.exists()

    def fill(self, free_bytes: int) -> int:
        """Takes up to `free_bytes`; returns how many it took."""
        size = free_bytes
        with open(self.path, "wb") as file:
            while size > 0:
                try:
                    os.posix_fallocate(file.fileno(), 0, size)
                    return size
                except OSError as error:
                    if error.errno != errno.ENOSPC:
                        raise
                    size -= BALLAST_STEP
        return 0

    def empty(self) -> None:
        self.path.unlink(missing_ok=True)

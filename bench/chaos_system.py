"""What bench/chaos.py needs from Linux besides the process tree (tests/support/process_tree.py): a
small tmpfs that a ballast file fills up."""

from __future__ import annotations

import errno
import os
import subprocess
from pathlib import Path

# How much less the ballast tries each time the file system refuses its size.
BALLAST_STEP = 256 * 1024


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

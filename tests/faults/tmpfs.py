"""Small RAM file systems for the fault tests: a full disk, a folder that turns read-only.

Root ignores file modes, so a read-only folder is made the way root meets one too: a file system
mounted read-only. Mounting needs Linux and the right to mount (root, outside a locked-down
container); without it the test is skipped with the reason.
"""

import contextlib
import os
import subprocess
import sys
from pathlib import Path

import pytest

BALLAST_NAME = "ballast"
# The last bytes are taken in pieces this small, so that not even a page of a database fits.
LAST_PIECE = 512


class Tmpfs:
    def __init__(self, path: Path):
        self.path = path

    def set_read_only(self, read_only: bool) -> None:
        _mount("-o", f"remount,{'ro' if read_only else 'rw'}", str(self.path))

    def fill(self) -> None:
        """Takes every free byte with a ballast file."""
        status = os.statvfs(self.path)
        with open(self.path / BALLAST_NAME, "ab", buffering=0) as ballast:
            with contextlib.suppress(OSError):
                os.posix_fallocate(ballast.fileno(), 0, status.f_bavail * status.f_frsize)
            with contextlib.suppress(OSError):
                while True:
                    ballast.write(b"\0" * LAST_PIECE)

    def empty(self) -> None:
        (self.path / BALLAST_NAME).unlink(missing_ok=True)


@contextlib.contextmanager
def mounted_tmpfs(path: Path, size: str):
    if not sys.platform.startswith("linux"):
        pytest.skip("needs Linux to mount a tmpfs")
    path.mkdir(parents=True, exist_ok=True)
    try:
        _mount("-t", "tmpfs", "-o", f"size={size}", "tmpfs", str(path))
    except (OSError, subprocess.CalledProcessError) as error:
        pytest.skip(f"cannot mount a tmpfs here ({getattr(error, 'stderr', '') or error})")
    try:
        yield Tmpfs(path)
    finally:
        # Lazy: a worker that still holds a file there must not keep the mount alive after the test.
        subprocess.run(["umount", "-l", str(path)], check=False)


def _mount(*arguments: str) -> None:
    subprocess.run(["mount", *arguments], check=True, capture_output=True, text=True)

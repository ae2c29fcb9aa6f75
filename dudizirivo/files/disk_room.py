"""Whether the disk has room left: the one test every part uses for 磁碟已滿.

Windows' ERROR_DISK_FULL and ERROR_HANDLE_DISK_FULL reach Python as ENOSPC, so one set of errno
values serves every platform."""

import errno
import shutil
from pathlib import Path

NO_ROOM_ERRNOS = frozenset({errno.ENOSPC, errno.EDQUOT})
# Below this much free space a failed write is taken for a full disk.
FULL_DISK_BYTES = 1 << 20


def is_out_of_room(error: OSError) -> bool:
    return error.errno in NO_ROOM_ERRNOS


def no_room_left(folder: Path) -> bool:
    """Whether the disk holding `folder` (or the nearest folder above it that exists) is all but
    full; a full disk reaches SQLite as other errors too (an I/O error where a file cannot grow)."""
    for nearest in (folder, *folder.parents):
        try:
            return shutil.disk_usage(nearest).free < FULL_DISK_BYTES
        except OSError:
            continue
    return False

"""Writes that a crash or power cut leaves either undone or complete, never half done."""

import contextlib
import os
from pathlib import Path

# Ends the name of a file being written, after a dot, the final name and the writer's process id.
PARTIAL_SUFFIX = ".partial"


def write_atomically(path: Path, data: bytes, *, durable: bool = True) -> None:
    """Replaces the file at `path` with `data`. When `durable`, the new content is on disk when this
    returns; otherwise it survives a crash of the process but maybe not one of the system."""
    with replaced_atomically(path, durable=durable) as partial:
        partial.write_bytes(data)


@contextlib.contextmanager
def replaced_atomically(path: Path, *, durable: bool = True):
    """Yields the name to write the new content of `path` under; when the block ends without an
    error, that file replaces `path` (durably when `durable`)."""
    partial = path.with_name(f".{path.name}.{os.getpid()}{PARTIAL_SUFFIX}")
    try:
        yield partial
        if durable:
            sync_file(partial)
        os.replace(partial, path)
    except BaseException:
        # The write failed; its half-written copy is useless and the error goes on to the caller.
        with contextlib.suppress(OSError):
            os.remove(partial)
        raise
    if durable:
        sync_folder(path.parent)


def sync_file(path: Path) -> None:
    """Flushes a file that someone else wrote to disk."""
    with open(path, "r+b") as file:
        os.fsync(file.fileno())


def sync_folder(folder: Path) -> None:
    """Makes renames and removals in `folder` durable.

    Windows gives no handle to flush a folder with; NTFS journals the rename itself.
    """
    if os.name == "nt":
        return
    descriptor = os.open(folder, os.O_RDONLY)
    try:
        os.fsync(descriptor)
    finally:
        os.close(descriptor)

"""The pending journal: every job the window has queued, kept on disk from the moment the host
receives it until its receipt files are in place, and the folder of jobs that could not be
rendered.

One JSON file per job, named by when it arrived so that a restarted worker renders the jobs in
their order. Integers of any size are stored as JSON integers.
"""

import json
import os
import secrets
import time
from dataclasses import dataclass
from pathlib import Path

from .atomic_write import sync_folder, write_atomically
from .folders import Folders

ENTRY_SUFFIX = ".json"


@dataclass
class Entry:
    id: str
    job: dict
    number: str | None = None
    # Renders started on this job; one that never finished means the worker died in it.
    attempts: int = 0


class Journal:
    def __init__(self, folders: Folders, log):
        self._pending, self._failed, self._log = folders.pending, folders.failed, log
        self._pending.mkdir(parents=True, exist_ok=True)
        self._failed.mkdir(parents=True, exist_ok=True)

    def add(self, job: dict) -> Entry:
        entry = Entry(id=f"{time.time_ns():020d}-{secrets.token_hex(4)}", job=job)
        write_atomically(self._pending_path(entry.id), _encode(entry))
        return entry

    def update(self, entry: Entry) -> None:
        """Records the entry's number and attempts.

        Not flushed to disk: after a crash of the system the entry reads as added, and its number
        is still found in the durable number file.
        """
        write_atomically(self._pending_path(entry.id), _encode(entry), durable=False)

    def remove(self, entry: Entry) -> None:
        # Not flushed: an entry that comes back after a crash of the system only renders the same
        # receipt again, under the same number, over the same files.
        os.remove(self._pending_path(entry.id))

    def fail(self, entry: Entry, reason: str) -> Path:
        """Moves the job to the failed folder with the reason; returns its new file."""
        path = self._failed / f"{entry.id}{ENTRY_SUFFIX}"
        write_atomically(path, _encode(entry, error=reason))
        self._pending_path(entry.id).unlink(missing_ok=True)
        sync_folder(self._pending)
        return path

    def entry(self, entry_id: str) -> Entry | None:
        """The pending entry `entry_id`; None when it is done or set aside."""
        try:
            return _decode(self._pending_path(entry_id))
        except FileNotFoundError:
            return None

    def requeue_failed(self) -> list[Entry]:
        """Moves the jobs of the failed folder back to pending, oldest first, for the next worker to
        render; each keeps the number it had and starts again without attempts."""
        entries = []
        for path in sorted(self._failed.glob(f"*{ENTRY_SUFFIX}")):
            try:
                entry = _decode(path)
            except (OSError, ValueError, KeyError, TypeError) as error:
                self._log.error("failed job %s cannot be read (%s); left where it is", path, error)
                continue
            entry.attempts = 0
            write_atomically(self._pending_path(entry.id), _encode(entry))
            path.unlink()
            entries.append(entry)
        sync_folder(self._failed)
        return entries

    def pending(self) -> list[Entry]:
        """The jobs not rendered yet, oldest first."""
        entries = []
        for path in sorted(self._pending.glob(f"*{ENTRY_SUFFIX}")):
            try:
                entries.append(_decode(path))
            except (OSError, ValueError, KeyError, TypeError) as error:
                # Atomic writes never leave such a file; one edited by hand goes to the failed
                # folder as it is, where it is kept but not retried.
                os.replace(path, self._failed / path.name)
                self._log.error("unreadable journal entry %s (%s); moved to %s", path, error, self._failed)
        return entries

    def _pending_path(self, entry_id: str) -> Path:
        return self._pending / f"{entry_id}{ENTRY_SUFFIX}"


def _encode(entry: Entry, **extra) -> bytes:
    record = {"number": entry.number, "attempts": entry.attempts, **extra, "job": entry.job}
    return json.dumps(record, ensure_ascii=False, indent=1).encode("utf-8")


def _decode(path: Path) -> Entry:
    record = json.loads(path.read_bytes().decode("utf-8"))
    if not isinstance(record["job"], dict):
        raise TypeError("the job is not a JSON object")
    return Entry(id=path.stem, job=record["job"], number=record["number"], attempts=int(record["attempts"]))

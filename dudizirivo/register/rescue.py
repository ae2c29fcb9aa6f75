"""Jobs from the window that the register could not take before the program closed (a full or
read-only disk): kept in a rescue file wherever one can be written, and taken into the register by
the next start."""

import contextlib
import os
import tempfile
from pathlib import Path

from ..files.atomic_write import write_atomically
from ..files.folders import Folders
from .job_fields import decode_job, encode_job
from .journal import insert_job
from .store import ReceiptStore

RESCUE_PREFIX = "rescued-jobs-"
RESCUE_SUFFIX = ".jsonl"
RESCUE_FOLDER_IN_TEMP = "dudizirivo-rescued-jobs"


def rescue_places(folders: Folders) -> list[Path]:
    """Where a rescue file may go, best first; the next start looks in each. The data folder keeps
    it beside the register; the others are for when that disk is the one that failed."""
    return [folders.data, folders.config, folders.log, Path(tempfile.gettempdir()) / RESCUE_FOLDER_IN_TEMP]


def write_rescue_file(jobs: list[dict], folders: Folders, name_part: str, log) -> Path | None:
    """Writes `jobs`, one JSON line each, into the first place that takes them; None when none
    does (each failure is logged with the jobs themselves, so that nothing is lost from sight)."""
    data = "".join(encode_job(job) + "\n" for job in jobs).encode("ascii")
    for place in rescue_places(folders):
        path = place / f"{RESCUE_PREFIX}{name_part}{RESCUE_SUFFIX}"
        try:
            place.mkdir(parents=True, exist_ok=True)
            write_atomically(path, data)
        except OSError as error:
            log.error("rescue file %s cannot be written (%s)", path, error)
            continue
        return path
    log.error("no rescue file could be written; the jobs were: %s", data.decode("ascii"))
    return None


def take_in_rescued_jobs(store: ReceiptStore, folders: Folders, log) -> int:
    """Records the jobs of every rescue file as pending, each file in one transaction that also
    notes it as taken, then removes it; returns how many jobs. A file that cannot be read stays
    where it is, and the log says so."""
    taken = 0
    for place in rescue_places(folders):
        with contextlib.suppress(OSError):
            for path in sorted(place.glob(f"{RESCUE_PREFIX}*{RESCUE_SUFFIX}")):
                taken += _take_in(store, path, log)
    return taken


def _take_in(store: ReceiptStore, path: Path, log) -> int:
    try:
        jobs = [decode_job(line) for line in path.read_text(encoding="ascii").splitlines() if line.strip()]
    except (OSError, ValueError) as error:
        log.error("rescue file %s cannot be read (%s); left where it is", path, error)
        return 0
    key = f"rescue:{path.resolve()}:{os.stat(path).st_mtime_ns}"
    with store.transaction() as database:
        if database.execute("SELECT 1 FROM imported_files WHERE name = ?", (key,)).fetchone() is None:
            for job in jobs:
                insert_job(database, job)
            database.execute("INSERT INTO imported_files (name) VALUES (?)", (key,))
        else:
            jobs = []
    path.unlink()
    log.info("took %d rescued jobs from %s into the register", len(jobs), path)
    return len(jobs)

"""How a receipt job moves through the register: recorded as pending by the host before any worker
sees it, numbered and counted as a render attempt in one transaction, then issued or failed;
failed jobs go back to pending on a retry, and an issued receipt can be voided.

Every change is one durable transaction, so a process killed at any point leaves each job either
before or after the change, never in between.
"""

import datetime
import json
from collections.abc import Callable
from dataclasses import dataclass
from pathlib import Path

from .job_fields import buyer_of, buyer_tax_id_of, decode_job, encode_job, items_of, receipt_date_of, total_of
from .records import FAILED, ISSUED, PENDING, VOID, Failure
from .store import ReceiptStore
from .whole_numbers import to_column

SEQUENCE_DIGITS = 6


@dataclass(frozen=True)
class PendingJob:
    id: int
    job: dict
    number: str | None
    # Renders started on this job; one that never finished means the worker died in it.
    attempts: int


class StateConflict(Exception):
    """The job or receipt is not in the state the change needs."""


def now() -> str:
    return datetime.datetime.now().astimezone().isoformat(timespec="milliseconds")


def format_number(roc_year: int, sequence: int) -> str:
    return f"{roc_year}-{sequence:0{SEQUENCE_DIGITS}d}"


class Journal:
    def __init__(self, store: ReceiptStore):
        self.store = store

    def add(self, job: dict) -> int:
        """Records a job from the window as pending; returns its id. TypeError or ValueError for a
        job that cannot be stored as JSON."""
        with self.store.transaction() as database:
            return insert_job(database, job)

    def pending(self) -> list[PendingJob]:
        """The jobs not rendered yet, in the order they arrived."""
        found = self.store.rows(
            "SELECT id, job, number, attempts FROM jobs JOIN job_bodies ON job_id = id WHERE state = ? ORDER BY id",
            (PENDING,),
        )
        return [_pending_job(row) for row in found]

    def entry(self, job_id: int) -> PendingJob | None:
        """The job `job_id` while it is pending; None once it is issued or failed."""
        found = self.store.rows(
            "SELECT id, job, number, attempts FROM jobs JOIN job_bodies ON job_id = id WHERE id = ? AND state = ?",
            (job_id, PENDING),
        )
        return _pending_job(found[0]) if found else None

    def begin_attempt(self, job_id: int, roc_year: int, is_free: Callable[[str], bool]) -> str:
        """Counts a render attempt on the job and returns its number, reserving the next one of
        `roc_year` that `is_free` accepts in the same transaction when the job has none yet.
        Numbers refused by `is_free` are passed over for good."""
        with self.store.transaction() as database:
            (number,) = database.execute("SELECT number FROM jobs WHERE id = ?", (job_id,)).fetchone()
            if number is None:
                found = database.execute("SELECT last FROM number_counters WHERE roc_year = ?", (roc_year,)).fetchone()
                sequence = found[0] if found else 0
                while True:
                    sequence += 1
                    number = format_number(roc_year, sequence)
                    if is_free(number):
                        break
                database.execute(
                    "INSERT INTO number_counters (roc_year, last) VALUES (?, ?) "
                    "ON CONFLICT (roc_year) DO UPDATE SET last = excluded.last",
                    (roc_year, sequence),
                )
            database.execute("UPDATE jobs SET number = ?, attempts = attempts + 1 WHERE id = ?", (number, job_id))
        return number

    def issue(self, job_id: int, pdf: Path, png: Path, seller: dict, warnings: list[tuple[str, str]]) -> None:
        """The job's files are in place: records them with the seller details used and the warnings."""
        at = now()
        with self.store.transaction() as database:
            database.execute(
                "UPDATE jobs SET state = ?, pdf = ?, png = ?, warnings = ?, issued_at = ?, failure_kind = NULL, "
                "failure_detail = NULL WHERE id = ?",
                (ISSUED, str(pdf), str(png), _encode_warnings(warnings), at, job_id),
            )
            database.execute(
                "UPDATE job_bodies SET seller = ? WHERE job_id = ?", (json.dumps(seller, ensure_ascii=False), job_id)
            )
            _record_change(database, job_id, ISSUED, at)

    def fail(self, job_id: int, failure: Failure) -> None:
        """Sets the job aside with the reason; it keeps its number for a retry."""
        at = now()
        with self.store.transaction() as database:
            database.execute(
                "UPDATE jobs SET state = ?, failure_kind = ?, failure_detail = ? WHERE id = ?",
                (FAILED, failure.kind, failure.detail, job_id),
            )
            _record_change(database, job_id, FAILED, at)

    def requeue_failed(self) -> int:
        """Puts the failed jobs back to pending, without attempts, keeping their numbers; returns
        how many."""
        at = now()
        with self.store.transaction() as database:
            failed = [job_id for (job_id,) in database.execute("SELECT id FROM jobs WHERE state = ?", (FAILED,))]
            database.execute(
                "UPDATE jobs SET state = ?, attempts = 0, failure_kind = NULL, failure_detail = NULL WHERE state = ?",
                (PENDING, FAILED),
            )
            for job_id in failed:
                _record_change(database, job_id, PENDING, at)
        return len(failed)

    def void(self, number: str, reason: str) -> None:
        """Marks the issued receipt `number` void; StateConflict when it is unknown or not issued."""
        at = now()
        with self.store.transaction() as database:
            found = database.execute("SELECT id, state FROM jobs WHERE number = ?", (number,)).fetchone()
            if found is None or found[1] != ISSUED:
                raise StateConflict(found[1] if found else None)
            database.execute(
                "UPDATE jobs SET state = ?, void_reason = ?, voided_at = ? WHERE id = ?", (VOID, reason, at, found[0])
            )
            _record_change(database, found[0], VOID, at)


def insert_job(
    database, job: dict, *, state: str = PENDING, number: str | None = None, attempts: int = 0, failure=None
) -> int:
    """Records `job` inside the caller's transaction; returns its id."""
    body = encode_job(job)
    received = now()
    date = receipt_date_of(job) or datetime.date.fromisoformat(received[:10])
    job_id = database.execute(
        "INSERT INTO jobs (state, number, attempts, receipt_date, month, buyer, buyer_tax_id, total, failure_kind, "
        "failure_detail, received_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        (
            state,
            number,
            attempts,
            date.isoformat(),
            date.isoformat()[:7],
            buyer_of(job),
            buyer_tax_id_of(job),
            to_column(total_of(items_of(job))),
            failure.kind if failure else None,
            failure.detail if failure else None,
            received,
        ),
    ).lastrowid
    database.execute("INSERT INTO job_bodies (job_id, job) VALUES (?, ?)", (job_id, body))
    _record_change(database, job_id, state, received)
    return job_id


def _record_change(database, job_id: int, state: str, at: str) -> None:
    database.execute("INSERT INTO state_changes (job_id, state, at) VALUES (?, ?, ?)", (job_id, state, at))


def _encode_warnings(warnings: list[tuple[str, str]]) -> str:
    return json.dumps([list(pair) for pair in warnings], ensure_ascii=False)


def _pending_job(row) -> PendingJob:
    job_id, body, number, attempts = row
    return PendingJob(id=job_id, job=decode_job(body), number=number, attempts=attempts)

"""How a receipt job moves through the register: recorded as pending by the host before any worker
sees it, numbered and counted as a render attempt in one transaction, then issued or failed;
failed jobs go back to pending on a retry, and an issued receipt can be voided.

Every change is one durable transaction, so a process killed at any point leaves each job either
before or after the change, never in between. Each change names the state it starts from (and the
render attempt it belongs to), so a late or repeated change can never undo a later one: a render
that finishes after its job was issued by another attempt, or after the receipt was voided,
changes nothing.
"""

import contextlib
import datetime
import json
from collections.abc import Callable
from dataclasses import dataclass
from pathlib import Path

from .item_names import item_names_text
from .job_fields import buyer_of, buyer_tax_id_of, decode_job, encode_job, items_of, receipt_date_of, total_of
from .records import FAILED, ISSUED, PENDING, VOID, Failure
from .store import ReceiptStore
from .whole_numbers import to_column

SEQUENCE_DIGITS = 6
# The register's count of host starts; a worker writes only while it is the one it was started in.
HOST_RUN_KEY = "host_run"


@dataclass(frozen=True)
class PendingJob:
    id: int
    job: dict
    number: str | None
    # Renders started on this job, ever; each is numbered by this count when it starts.
    attempts: int
    # `attempts` when the job was last put back after failing: renders since then that never
    # finished mean the worker died in them.
    retry_base: int = 0

    @property
    def unfinished_renders(self) -> int:
        return self.attempts - self.retry_base


@dataclass(frozen=True)
class Attempt:
    """A render of a job that has begun: the job's number and which attempt this is."""

    number: str
    count: int


class StateConflict(Exception):
    """The job or receipt is not in the state the change starts from; `state` is the one it is in
    (None when there is no such job)."""

    def __init__(self, state: str | None):
        super().__init__(state)
        self.state = state


class Superseded(Exception):
    """This process's run of the program is over (its host is gone, or a newer host started): it
    must not change the register any more."""


def now() -> str:
    return datetime.datetime.now().astimezone().isoformat(timespec="milliseconds")


def format_number(roc_year: int, sequence: int) -> str:
    return f"{roc_year}-{sequence:0{SEQUENCE_DIGITS}d}"


class Journal:
    """`fence`, when given, runs first in each write a worker makes for a job (with the connection,
    inside the transaction) and raises Superseded when the worker's run is over."""

    def __init__(self, store: ReceiptStore, fence: Callable | None = None):
        self.store = store
        self._fence = fence

    def add(self, job: dict) -> int:
        """Records a job from the window as pending; returns its id. TypeError or ValueError for a
        job that cannot be stored as JSON."""
        with self.store.transaction() as database:
            return insert_job(database, job)

    def begin_host_run(self) -> int:
        """Counts a start of the host and returns its number; workers of earlier starts can then
        no longer write. Also lifts every number counter to the numbers already in use. Being the
        first write of a start, it finds out whether the register can be written at all."""
        with self.store.transaction() as database:
            database.execute(
                "INSERT INTO register_state (key, value) VALUES (?, 1) "
                "ON CONFLICT (key) DO UPDATE SET value = value + 1",
                (HOST_RUN_KEY,),
            )
            (run,) = database.execute("SELECT value FROM register_state WHERE key = ?", (HOST_RUN_KEY,)).fetchone()
            lift_counters(database)
        return run

    def pending(self) -> list[PendingJob]:
        """The jobs not rendered yet, in the order they arrived."""
        found = self.store.rows(f"{_PENDING_QUERY} WHERE state = ? ORDER BY id", (PENDING,))
        return [_pending_job(row) for row in found]

    def entry(self, job_id: int) -> PendingJob | None:
        """The job `job_id` while it is pending; None once it is issued or failed."""
        found = self.store.rows(f"{_PENDING_QUERY} WHERE id = ? AND state = ?", (job_id, PENDING))
        return _pending_job(found[0]) if found else None

    def begin_attempt(self, job_id: int, roc_year: int, is_free: Callable[[str], bool]) -> Attempt:
        """Counts a render attempt on the pending job and returns it with the job's number,
        reserving the next one of `roc_year` that no job holds and `is_free` accepts, in the same
        transaction, when the job has none yet. Numbers refused by `is_free` are passed over for
        good. StateConflict when the job is no longer pending."""
        with self._fenced() as database:
            found = database.execute("SELECT number, state, attempts FROM jobs WHERE id = ?", (job_id,)).fetchone()
            if found is None or found[1] != PENDING:
                raise StateConflict(found[1] if found else None)
            number, _, attempts = found
            if number is None:
                number = _reserve_number(database, roc_year, is_free)
            database.execute("UPDATE jobs SET number = ?, attempts = ? WHERE id = ?", (number, attempts + 1, job_id))
        return Attempt(number, attempts + 1)

    def issue(
        self, job_id: int, attempt: int, pdf: Path, png: Path, seller: dict, warnings: list[tuple[str, str]]
    ) -> None:
        """Attempt `attempt` put the job's files in place: records them with the seller details used
        and the warnings. StateConflict when the job is no longer pending or another attempt began."""
        at = now()
        with self._fenced() as database:
            _change(
                database,
                job_id,
                PENDING,
                ISSUED,
                at,
                attempt=attempt,
                columns={
                    "pdf": str(pdf),
                    "png": str(png),
                    "warnings": _encode_warnings(warnings),
                    "issued_at": at,
                    "failure_kind": None,
                    "failure_detail": None,
                },
            )
            database.execute(
                "UPDATE job_bodies SET seller = ? WHERE job_id = ?", (json.dumps(seller, ensure_ascii=False), job_id)
            )

    def fail(self, job_id: int, attempt: int, failure: Failure) -> None:
        """Sets the pending job aside with the reason; it keeps its number, if any, for a retry.
        `attempt` is the attempt that failed (the job's count of attempts when none began)."""
        with self._fenced() as database:
            _change(
                database,
                job_id,
                PENDING,
                FAILED,
                now(),
                attempt=attempt,
                columns={"failure_kind": failure.kind, "failure_detail": failure.detail},
            )

    def requeue_failed(self) -> list[str]:
        """Puts every failed job back to pending, keeping its number; returns their numbers."""
        at = now()
        with self.store.transaction() as database:
            failed = database.execute("SELECT id, number FROM jobs WHERE state = ? ORDER BY id", (FAILED,)).fetchall()
            for job_id, _ in failed:
                _requeue(database, job_id, at)
        return [number for _, number in failed]

    def retry(self, number: str) -> None:
        """Puts the failed receipt `number` back to pending under the same number; StateConflict
        when there is no such receipt or it has not failed."""
        with self.store.transaction() as database:
            found = database.execute("SELECT id, state FROM jobs WHERE number = ?", (number,)).fetchone()
            if found is None or found[1] != FAILED:
                raise StateConflict(found[1] if found else None)
            _requeue(database, found[0], now())

    def untried(self) -> list[PendingJob]:
        """The pending jobs no render has started on since they arrived or were put back: those a
        retry asked for while a worker was already waiting. A job whose render broke off stays out,
        so that a worker does not go round a job that stops it."""
        found = self.store.rows(f"{_PENDING_QUERY} WHERE state = ? AND attempts = retry_base ORDER BY id", (PENDING,))
        return [_pending_job(row) for row in found]

    def failure(self, number: str) -> Failure | None:
        """Why the receipt `number` could not be made; None unless it is failed."""
        found = self.store.rows(
            "SELECT failure_kind, failure_detail FROM jobs WHERE number = ? AND state = ?", (number, FAILED)
        )
        return Failure(*found[0]) if found else None

    def begin_void(self, number: str, reason: str) -> None:
        """Notes that the issued receipt `number` is being voided with `reason`, before its files
        are marked: a void cut short is then found and undone. StateConflict when the receipt is
        unknown, not issued or already being voided."""
        with self.store.transaction() as database:
            found = database.execute("SELECT state, void_intent FROM jobs WHERE number = ?", (number,)).fetchone()
            if found is None or found[0] != ISSUED or found[1] is not None:
                raise StateConflict(found[0] if found else None)
            database.execute("UPDATE jobs SET void_intent = ? WHERE number = ?", (reason, number))

    def cancel_void(self, number: str) -> None:
        """The void begun on `number` is undone, its files are as issued: the receipt stays issued."""
        with self.store.transaction() as database:
            database.execute("UPDATE jobs SET void_intent = NULL WHERE number = ? AND state = ?", (number, ISSUED))

    def void(self, number: str) -> str:
        """The files of `number` are marked: the receipt becomes void with the reason its void was
        begun with, which is returned. StateConflict when no void was begun on an issued receipt."""
        at = now()
        with self.store.transaction() as database:
            found = database.execute("SELECT id, state, void_intent FROM jobs WHERE number = ?", (number,)).fetchone()
            if found is None or found[1] != ISSUED or found[2] is None:
                raise StateConflict(found[1] if found else None)
            job_id, _, reason = found
            _change(
                database,
                job_id,
                ISSUED,
                VOID,
                at,
                columns={"void_reason": reason, "voided_at": at, "void_intent": None},
            )
        return reason

    def interrupted_voids(self) -> list[tuple[str, str]]:
        """The receipts whose void was begun and not finished, as (number, reason)."""
        return self.store.rows("SELECT number, void_intent FROM jobs WHERE void_intent IS NOT NULL ORDER BY id")

    @contextlib.contextmanager
    def _fenced(self):
        with self.store.transaction() as database:
            if self._fence is not None:
                self._fence(database)
            yield database


def host_run_of(database) -> int | None:
    """The number of the latest host start, inside the caller's transaction."""
    found = database.execute("SELECT value FROM register_state WHERE key = ?", (HOST_RUN_KEY,)).fetchone()
    return found[0] if found else None


_PENDING_QUERY = "SELECT id, job, number, attempts, retry_base FROM jobs JOIN job_bodies ON job_id = id"


def _pending_job(row) -> PendingJob:
    job_id, body, number, attempts, retry_base = row
    return PendingJob(job_id, decode_job(body), number, attempts, retry_base)


@dataclass(frozen=True)
class _Column:
    """A value taken from another column of the same row."""

    name: str


def _change(database, job_id: int, from_state: str, to_state: str, at: str, *, attempt=None, columns=None) -> None:
    """Moves the job from `from_state` (and, when given, its attempt `attempt`) to `to_state`,
    setting `columns`, and records the change; StateConflict when the job is elsewhere."""
    columns = columns or {}
    assignments = ["state = ?"] + [
        f"{name} = {value.name}" if isinstance(value, _Column) else f"{name} = ?" for name, value in columns.items()
    ]
    values = [to_state] + [value for value in columns.values() if not isinstance(value, _Column)]
    condition = "id = ? AND state = ?" + ("" if attempt is None else " AND attempts = ?")
    arguments = [job_id, from_state] + ([] if attempt is None else [attempt])
    updated = database.execute(f"UPDATE jobs SET {', '.join(assignments)} WHERE {condition}", values + arguments)
    if updated.rowcount != 1:
        found = database.execute("SELECT state FROM jobs WHERE id = ?", (job_id,)).fetchone()
        raise StateConflict(found[0] if found else None)
    _record_change(database, job_id, to_state, at, from_state=from_state, attempt=attempt)


def _requeue(database, job_id: int, at: str) -> None:
    _change(
        database,
        job_id,
        FAILED,
        PENDING,
        at,
        columns={"retry_base": _Column("attempts"), "failure_kind": None, "failure_detail": None},
    )


def _reserve_number(database, roc_year: int, is_free: Callable[[str], bool]) -> str:
    found = database.execute("SELECT last FROM number_counters WHERE roc_year = ?", (roc_year,)).fetchone()
    sequence = found[0] if found else 0
    while True:
        sequence += 1
        number = format_number(roc_year, sequence)
        # A counter behind a number some job holds (a register taken over from elsewhere) moves
        # past it instead of failing on it.
        if database.execute("SELECT 1 FROM jobs WHERE number = ?", (number,)).fetchone():
            continue
        if is_free(number):
            break
    database.execute(
        "INSERT INTO number_counters (roc_year, last) VALUES (?, ?) "
        "ON CONFLICT (roc_year) DO UPDATE SET last = excluded.last",
        (roc_year, sequence),
    )
    return number


def lift_counters(database) -> None:
    """Sets each year's counter to at least the highest number of that year any job holds."""
    database.execute(
        "INSERT INTO number_counters (roc_year, last) "
        "SELECT CAST(substr(number, 1, instr(number, '-') - 1) AS INTEGER) AS year, "
        "max(CAST(substr(number, instr(number, '-') + 1) AS INTEGER)) FROM jobs "
        "WHERE number GLOB '[0-9]*-[0-9]*' GROUP BY year "
        "ON CONFLICT (roc_year) DO UPDATE SET last = max(last, excluded.last)"
    )


def insert_job(
    database, job: dict, *, state: str = PENDING, number: str | None = None, attempts: int = 0, failure=None
) -> int:
    """Records `job` inside the caller's transaction; returns its id."""
    body = encode_job(job)
    received = now()
    date = receipt_date_of(job) or datetime.date.fromisoformat(received[:10])
    job_id = database.execute(
        "INSERT INTO jobs (state, number, attempts, receipt_date, month, buyer, buyer_tax_id, total, failure_kind, "
        "failure_detail, received_at, item_names) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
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
            item_names_text(job),
        ),
    ).lastrowid
    database.execute("INSERT INTO job_bodies (job_id, job) VALUES (?, ?)", (job_id, body))
    _record_change(database, job_id, state, received)
    return job_id


def _record_change(database, job_id: int, state: str, at: str, *, from_state=None, attempt=None) -> None:
    database.execute(
        "INSERT INTO state_changes (job_id, state, at, from_state, attempt) VALUES (?, ?, ?, ?, ?)",
        (job_id, state, at, from_state, attempt),
    )


def _encode_warnings(warnings: list[tuple[str, str]]) -> str:
    return json.dumps([list(pair) for pair in warnings], ensure_ascii=False)

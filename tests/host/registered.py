"""What the register holds, read the way a test wants to compare it."""

from dataclasses import dataclass

from dudizirivo.register.job_fields import decode_job
from dudizirivo.register.store import ReceiptStore


@dataclass
class Registered:
    id: int
    state: str
    number: str | None
    attempts: int
    failure: tuple[str, str] | None
    job: dict


def registered(folders, state: str | None = None) -> list[Registered]:
    """Every job in the register in the order it arrived, or those in `state`."""
    with ReceiptStore(folders.receipt_store) as store:
        rows = store.rows(
            "SELECT id, state, number, attempts, failure_kind, failure_detail, job FROM jobs "
            "JOIN job_bodies ON job_id = id ORDER BY id"
        )
    jobs = [
        Registered(job_id, job_state, number, attempts, (kind, detail) if kind else None, decode_job(body))
        for job_id, job_state, number, attempts, kind, detail, body in rows
    ]
    return [job for job in jobs if state is None or job.state == state]

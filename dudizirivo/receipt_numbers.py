"""Receipt numbers "ROC year-sequence" (e.g. "115-000123"), counted separately in each ROC year.

The year is that of the receipt's own date (the job's 年), so a receipt dated in an earlier year
continues that year's count. The counters live in a small JSON file that is rewritten atomically
and flushed to disk before a new number is handed out, so a crash never hands it out twice. The
file also names the job that got the latest number: a worker that dies before writing the number
into that job's journal entry gives it the same number when it redoes the job.
"""

import json
from collections.abc import Callable
from pathlib import Path

from .atomic_write import write_atomically
from .receipt_contract import JOB_YEAR as YEAR_KEY
from .receipt_contract import ROC_YEAR_OFFSET

SEQUENCE_DIGITS = 6


class ReceiptNumberError(Exception):
    pass


def roc_year_of(job: dict) -> int:
    year = int(job[YEAR_KEY])
    if year <= ROC_YEAR_OFFSET:
        raise ReceiptNumberError(f"receipt year {year} lies before the ROC calendar (which starts in 1912)")
    return year - ROC_YEAR_OFFSET


class ReceiptNumbers:
    def __init__(self, path: Path):
        self._path = path

    def reserved_for(self, job_id: str) -> str | None:
        """The number reserved last, when it was reserved for this job."""
        latest = self._load()["latest"]
        return latest["number"] if latest and latest["job"] == job_id else None

    def reserve(self, roc_year: int, job_id: str, is_free: Callable[[str], bool]) -> str:
        """The next number of `roc_year` that `is_free` accepts, recorded on disk before it is
        returned. Numbers refused by `is_free` are passed over; reporting them is up to it."""
        state = self._load()
        sequence = state["last"].get(str(roc_year), 0)
        while True:
            sequence += 1
            number = f"{roc_year}-{sequence:0{SEQUENCE_DIGITS}d}"
            if is_free(number):
                break
        state["last"][str(roc_year)] = sequence
        state["latest"] = {"number": number, "job": job_id}
        write_atomically(self._path, json.dumps(state, indent=1).encode("utf-8"))
        return number

    def _load(self) -> dict:
        try:
            state = json.loads(self._path.read_bytes())
            if not isinstance(state.get("last"), dict):
                raise ValueError("no yearly counters in it")
            return state
        except FileNotFoundError:
            return {"last": {}, "latest": None}
        except (OSError, ValueError) as error:
            # Starting over would hand out numbers already printed on receipts.
            raise ReceiptNumberError(
                f"the receipt number file {self._path} is unreadable ({error}); restore it or fix it by hand"
            ) from error

"""Taking over the data folder of the version before the register: pending jobs in pending/*.json,
jobs that could not be rendered in failed/*.json, and the number counters in receipt_numbers.json.

Everything goes into the register in one transaction that also lists the files taken over; only
then is each file renamed *.imported. A crash in between leaves files that the next start
recognises as taken over and only renames.
"""

import json
from pathlib import Path

from .journal import insert_job, lift_counters
from .records import FAILED, OTHER_FAILURE, PENDING, Failure
from .store import ReceiptStore, StoreError

PENDING_FOLDER, FAILED_FOLDER, NUMBER_FILE = "pending", "failed", "receipt_numbers.json"
IMPORTED_SUFFIX = ".imported"


def take_over_earlier_version(data: Path, store: ReceiptStore, log) -> int:
    """Takes over what the earlier version left in `data`; returns how many jobs it took over."""
    numbers_file = data / NUMBER_FILE
    files = [*sorted((data / PENDING_FOLDER).glob("*.json")), *sorted((data / FAILED_FOLDER).glob("*.json"))]
    if numbers_file.exists():
        files.append(numbers_file)
    if not files:
        return 0
    readable = {}
    for path in files:
        try:
            readable[path] = json.loads(path.read_bytes().decode("utf-8"))
        except (OSError, ValueError) as error:
            if path == numbers_file:
                raise _unreadable_numbers(path, error) from error
            log.error("earlier version's file %s cannot be read (%s); left where it is", path, error)
    counters = readable.pop(numbers_file, {})
    taken, handled = 0, []
    with store.transaction() as database:
        done = {name for (name,) in database.execute("SELECT name FROM imported_files")}
        if numbers_file.exists():
            if _key(data, numbers_file) not in done:
                _take_counters(database, numbers_file, counters)
            handled.append(numbers_file)
        for path, record in readable.items():
            if _key(data, path) in done or _take_job(database, path, record, counters.get("latest"), log):
                taken += _key(data, path) not in done
                handled.append(path)
        database.executemany(
            "INSERT OR IGNORE INTO imported_files (name) VALUES (?)", [(_key(data, path),) for path in handled]
        )
        # The earlier counters may lag behind a number one of its jobs holds.
        lift_counters(database)
    for path in handled:
        path.rename(path.with_name(path.name + IMPORTED_SUFFIX))
    log.info("took over %d jobs and the receipt numbers of the earlier version from %s", taken, data)
    return taken


def _key(data: Path, path: Path) -> str:
    return path.relative_to(data).as_posix()


def _take_counters(database, path: Path, state) -> None:
    try:
        counters = [(int(year), int(sequence)) for year, sequence in state["last"].items()]
    except (TypeError, KeyError, AttributeError, ValueError) as error:
        raise _unreadable_numbers(path, error) from error
    database.executemany(
        "INSERT INTO number_counters (roc_year, last) VALUES (?, ?) "
        "ON CONFLICT (roc_year) DO UPDATE SET last = max(last, excluded.last)",
        counters,
    )


def _unreadable_numbers(path: Path, error: Exception) -> StoreError:
    # Counting from 1 again would hand out numbers already printed on receipts.
    return StoreError(
        f"舊版的收據號碼檔 {path} 無法讀取，收據號碼無法接續。請從備份還原這個檔案，或請技術人員修好它之後再啟動。",
        f"earlier version's number file {path} unreadable: {error!r}",
    )


def _take_job(database, path: Path, record, latest, log) -> bool:
    """One earlier job; False when the file is not one."""
    if not isinstance(record, dict) or not isinstance(record.get("job"), dict):
        log.error("earlier version's file %s holds no receipt job; left where it is", path)
        return False
    number = record.get("number")
    if number is None and isinstance(latest, dict) and latest.get("job") == path.stem:
        # The earlier worker died after reserving this job's number, before writing it down.
        number = latest.get("number")
    if number is not None and database.execute("SELECT 1 FROM jobs WHERE number = ?", (number,)).fetchone():
        log.error("earlier job %s had number %s, which the register already holds; it gets a new one", path, number)
        number = None
    failed = path.parent.name == FAILED_FOLDER
    insert_job(
        database,
        record["job"],
        state=FAILED if failed else PENDING,
        number=number,
        attempts=int(record.get("attempts") or 0) if not failed else 0,
        failure=Failure(OTHER_FAILURE, str(record.get("error", "set aside by the earlier version")))
        if failed
        else None,
    )
    return True

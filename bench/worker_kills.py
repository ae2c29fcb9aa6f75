"""Many kills: the receipt worker, with the real renderer, SIGKILLed again and again while it works
through a long queue. The long form of tests/faults/test_killed_worker.py.

Usage: .venv/bin/python bench/worker_kills.py [jobs] [kills] [--seed S]     (default 500 jobs, 100 kills)

The supervisor's restart limit is lifted for the run (it exists to stop a worker that keeps
crashing on its own, which is not what is measured here). After each receipt that a worker
finishes, the worker is killed after a random delay of up to two receipts' time, so the kills fall
anywhere: in the register's transactions, the renderer, the renames, or between jobs. At the
end: every job is exactly one receipt, numbered consecutively and holding its own buyer (checked
with poppler's pdftotext when installed), every job in the register is issued, and no partial file is
left in the output folder. Linux (SIGKILL).
"""

from __future__ import annotations

import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

from dudizirivo.files.folders import Folders  # noqa: E402
from dudizirivo.processes import supervisor  # noqa: E402
from dudizirivo.register.store import ReceiptStore  # noqa: E402
from tests.host.jobs import make_job  # noqa: E402
from tests.host.worker_run import KILL, WorkerRun  # noqa: E402

DEFAULT_JOBS = 500
DEFAULT_KILLS = 100
RECEIPT_S = 0.02  # about one receipt, PDF and PNG, in a warm worker
PROGRESS_TIMEOUT_S = 60


def finished(folder: Path) -> int:
    try:
        return sum(1 for name in os.listdir(folder) if name.endswith(".pdf") and not name.startswith("."))
    except FileNotFoundError:
        return 0


def wait_for(condition, what: str) -> None:
    deadline = time.monotonic() + PROGRESS_TIMEOUT_S
    while not condition():
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out waiting for {what}")
        time.sleep(0.002)


def buyer(index: int) -> str:
    return f"客戶{index:05d}"


def check(output: Path, folders: Folders, jobs: int) -> list[str]:
    failures = []
    numbers = [f"115-{sequence:06d}" for sequence in range(1, jobs + 1)]
    expected = sorted(f"{number}{suffix}" for number in numbers for suffix in (".pdf", ".png"))
    present = sorted(os.listdir(output))
    if present != expected:
        failures.append(f"output folder: {sorted(set(present) ^ set(expected))[:6]} differ")
    with ReceiptStore(folders.receipt_store) as store:
        states = store.rows("SELECT state, count(*) FROM jobs GROUP BY state")
    if states != [("issued", jobs)]:
        failures.append(f"jobs in the register by state: {states}")
    if shutil.which("pdftotext") is None:
        print("(pdftotext missing: which job each receipt holds is not checked)")
        return failures
    for index, number in enumerate(numbers):
        text = subprocess.run(["pdftotext", str(output / f"{number}.pdf"), "-"], capture_output=True, text=True).stdout
        if buyer(index) not in text:
            failures.append(f"{number}.pdf does not hold {buyer(index)}")
    return failures


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("jobs", nargs="?", type=int, default=DEFAULT_JOBS)
    parser.add_argument("kills", nargs="?", type=int, default=DEFAULT_KILLS)
    parser.add_argument("--seed", type=int, default=random.randrange(2**32))
    arguments = parser.parse_args()
    chance = random.Random(arguments.seed)
    supervisor.MAX_RESTARTS = arguments.kills + 1
    os.environ.pop("DUDIZIRIVO_RENDERER", None)

    with tempfile.TemporaryDirectory(prefix="dudizirivo-kills-") as root:
        folders = Folders(data=Path(root, "data"), config=Path(root, "config"), log=Path(root, "log"))
        output = Path(root, "收據")
        run = WorkerRun(folders)
        started = time.monotonic()
        for index in range(arguments.jobs):
            run.put(make_job(buyer(index), output))
        kills = 0
        try:
            while kills < arguments.kills and finished(output) < arguments.jobs:
                made = finished(output)
                wait_for(lambda made=made: finished(output) > made, "a receipt from the current worker")
                if finished(output) >= arguments.jobs:
                    break
                worker = run.supervisor.worker_pid
                time.sleep(chance.uniform(0, 2 * RECEIPT_S))
                os.kill(worker, KILL)
                kills += 1
                wait_for(lambda worker=worker: run.supervisor.worker_pid != worker, "a new worker")
            if not run.close_and_wait():
                raise RuntimeError("the worker did not finish the jobs")
        finally:
            run.stop()
        elapsed = time.monotonic() - started
        failures = check(output, folders, arguments.jobs)

    print(f"{arguments.jobs} jobs, {kills} kills (seed {arguments.seed}), {elapsed:.1f} s")
    if failures:
        print("FAILED:\n  " + "\n  ".join(failures))
        return 1
    print("ok: every job is exactly one receipt, numbers consecutive, nothing pending, failed or partial")
    return 0


if __name__ == "__main__":
    raise SystemExit(main())

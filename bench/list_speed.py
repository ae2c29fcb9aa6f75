"""Listing a month of 10,000 receipts against SQLite's own fetch of the same rows: what the register
adds on top of the query it runs.

Usage: .venv/bin/python bench/list_speed.py [DATA_FOLDER] [--runs N]     (Linux: /usr/bin/time)

Without DATA_FOLDER a register of one month of 10,000 receipts (115-12) is made in a temporary
folder with bench/make_big_register.py; with one, its biggest month is listed. In one process,
alternated N times (default 40): the program's listing (ReceiptStore.list_receipts, rows turned
into its summaries) and a bare `execute(...).fetchall()` of the same SQL on a plain sqlite3
connection to the same file. Medians of wall and CPU time of each and their ratio; alternating
keeps a busy machine from favouring either. Then the whole command
`receipts list --month M --json >/dev/null` as separate processes under `/usr/bin/time -v`
(median wall time, CPU time and peak memory of 5 runs).
Target: the listing <= 1.2 x the bare fetch (CPU time, the steadier figure on a busy machine).
"""

from __future__ import annotations

import argparse
import os
import sqlite3
import statistics
import sys
import tempfile
import time
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(REPOSITORY))

from bench.make_big_register import fill  # noqa: E402
from bench.register_speed import time_command  # noqa: E402
from dudizirivo.files.folders import (  # noqa: E402
    CONFIG_DIR_VARIABLE,
    DATA_DIR_VARIABLE,
    LOG_DIR_VARIABLE,
    Folders,  # noqa: E402
)
from dudizirivo.register.months import Month  # noqa: E402
from dudizirivo.register.store import ReceiptStore, listing_query  # noqa: E402

RECEIPTS = 10_000
COMMAND_RUNS = 5
TARGET_RATIO = 1.2


def biggest_month(store: ReceiptStore) -> Month:
    [(key,)] = store.rows("SELECT month FROM jobs GROUP BY month ORDER BY count(*) DESC, month DESC LIMIT 1")
    return Month(*map(int, key.split("-")))


def timed(work) -> tuple[float, float]:
    """Wall and CPU milliseconds of one call."""
    started, cpu_started = time.perf_counter(), time.thread_time()
    work()
    return (time.perf_counter() - started) * 1000, (time.thread_time() - cpu_started) * 1000


def compare(path: Path, month: Month, runs: int) -> dict[str, tuple[float, float]]:
    """Median wall and CPU milliseconds of the listing and of the bare fetch, taken in turns."""
    sql, parameters = listing_query(month=month)
    bare = sqlite3.connect(f"{path.resolve().as_uri()}?mode=ro", uri=True)
    timings: dict[str, list[tuple[float, float]]] = {"listing": [], "bare fetch": []}
    try:
        with ReceiptStore(path) as store:
            work = {
                "listing": lambda: store.list_receipts(month=month),
                "bare fetch": lambda: bare.execute(sql, parameters).fetchall(),
            }
            for name in work:  # once each first, so that neither pays for a cold cache
                work[name]()
            for _ in range(runs):
                for name, call in work.items():
                    timings[name].append(timed(call))
    finally:
        bare.close()
    return {
        name: (statistics.median(wall for wall, _ in taken), statistics.median(cpu for _, cpu in taken))
        for name, taken in timings.items()
    }


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("data", type=Path, nargs="?")
    parser.add_argument("--runs", type=int, default=40)
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="dudizirivo-list-") as scratch:
        data = arguments.data
        if data is None:
            data = Path(scratch, "data")
            data.mkdir()
            started = time.monotonic()
            fill(data, RECEIPTS, RECEIPTS, seed=1)
            print(f"made {RECEIPTS} receipts in {time.monotonic() - started:.1f} s")
        folders = Folders(data=data, config=Path(scratch, "config"), log=Path(scratch, "log"))
        with ReceiptStore(folders.receipt_store) as store:
            month = biggest_month(store)
            in_month = store.count_receipts(month=month)
        print(f"month {month.roc()}: {in_month} receipts; load average {os.getloadavg()[0]:.1f}")
        medians = compare(folders.receipt_store, month, arguments.runs)
        for name, (wall, cpu) in medians.items():
            print(f"{name:10s}: median {wall:6.1f} ms, CPU {cpu:6.1f} ms ({arguments.runs} runs)")
        (wall, cpu), (bare_wall, bare_cpu) = medians["listing"], medians["bare fetch"]
        ratio = cpu / bare_cpu
        verdict = "met" if ratio <= TARGET_RATIO else "NOT met"
        print(
            f"listing / bare fetch: CPU {ratio:.2f}, wall {wall / bare_wall:.2f} (target <= {TARGET_RATIO}: {verdict})"
        )
        environment = os.environ | {
            DATA_DIR_VARIABLE: str(folders.data),
            CONFIG_DIR_VARIABLE: str(folders.config),
            LOG_DIR_VARIABLE: str(folders.log),
        }
        command = ["list", "--month", month.roc(), "--json"]
        taken = [time_command(command, environment) for _ in range(COMMAND_RUNS)]
        print(
            f"whole command receipts {' '.join(command)} >/dev/null: "
            f"median {statistics.median(seconds for seconds, _, _ in taken) * 1000:.0f} ms, "
            f"CPU {statistics.median(seconds for _, seconds, _ in taken) * 1000:.0f} ms, "
            f"peak {max(kib for _, _, kib in taken) / 1024:.0f} MiB ({COMMAND_RUNS} runs)"
        )
    return 0 if ratio <= TARGET_RATIO else 1


if __name__ == "__main__":
    raise SystemExit(main())

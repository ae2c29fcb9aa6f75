"""The register's speed on a big register: `receipts list --month` and `receipts export` of a
month of 10,000 receipts among 100,000.

Usage: .venv/bin/python bench/register_speed.py [DATA_FOLDER]     (Linux: /usr/bin/time -v)

Without DATA_FOLDER a register of 100,000 receipts (10,000 a month, the last month 115-12) is made
in a temporary folder with bench/make_big_register.py first. Then, for the month 115-12:
the query alone in this process (list_receipts, median of 20), and whole commands as separate
processes measured with `/usr/bin/time -v` (median wall time, CPU time (user + system) and peak
memory of 5 runs; on a busy machine the CPU time is the steadier figure):
`receipts list --month`, `receipts export --to month.csv` and `--to month.xlsx`.
Targets: query <= 20 ms, list command <= 300 ms, CSV <= 0.5 s, XLSX <= 3 s.
"""

from __future__ import annotations

import os
import re
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(REPOSITORY))

from bench.make_big_register import DEFAULT_PER_MONTH, DEFAULT_RECEIPTS, fill  # noqa: E402
from dudizirivo.files.folders import (  # noqa: E402
    CONFIG_DIR_VARIABLE,
    DATA_DIR_VARIABLE,
    LOG_DIR_VARIABLE,
    Folders,  # noqa: E402
)
from dudizirivo.register.months import parse_month  # noqa: E402
from dudizirivo.register.store import ReceiptStore  # noqa: E402

MONTH = "115-12"
QUERY_RUNS = 20
COMMAND_RUNS = 5
TARGETS_S = {"list": 0.3, "csv": 0.5, "xlsx": 3.0}
QUERY_TARGET_MS = 20.0


def time_command(arguments: list[str], environment: dict) -> tuple[float, float, int]:
    """Wall seconds, CPU seconds and peak resident KiB of one run, as /usr/bin/time -v reports them."""
    finished = subprocess.run(
        ["/usr/bin/time", "-v", sys.executable, "-m", "dudizirivo", "receipts", *arguments],
        cwd=REPOSITORY,
        env=environment,
        stdout=subprocess.DEVNULL,
        stderr=subprocess.PIPE,
        text=True,
        check=True,
    )
    clock = re.search(r"Elapsed \(wall clock\) time.*: (?:(\d+):)?(\d+):(\d+\.\d+)", finished.stderr)
    hours, minutes, seconds = clock.groups()
    memory = re.search(r"Maximum resident set size \(kbytes\): (\d+)", finished.stderr)
    cpu = sum(
        float(re.search(rf"{kind} time \(seconds\): ([\d.]+)", finished.stderr).group(1)) for kind in ("User", "System")
    )
    return int(hours or 0) * 3600 + int(minutes) * 60 + float(seconds), cpu, int(memory.group(1))


def main() -> int:
    with tempfile.TemporaryDirectory(prefix="dudizirivo-register-") as scratch:
        if len(sys.argv) > 1:
            data = Path(sys.argv[1])
        else:
            data = Path(scratch, "data")
            data.mkdir()
            started = time.monotonic()
            fill(data, DEFAULT_RECEIPTS, DEFAULT_PER_MONTH, seed=1)
            print(f"made {DEFAULT_RECEIPTS} receipts in {time.monotonic() - started:.1f} s")
        folders = Folders(data=data, config=Path(scratch, "config"), log=Path(scratch, "log"))
        month = parse_month(MONTH)
        with ReceiptStore(folders.receipt_store) as store:
            total, in_month = store.count_receipts(), store.count_receipts(month=month)
            timings, cpu_timings = [], []
            for _ in range(QUERY_RUNS):
                started, cpu_started = time.perf_counter(), time.process_time()
                store.list_receipts(month=month)
                timings.append((time.perf_counter() - started) * 1000)
                cpu_timings.append((time.process_time() - cpu_started) * 1000)
        query_ms = statistics.median(timings)
        print(f"register: {total} receipts, {in_month} in {MONTH}; load average {os.getloadavg()[0]:.1f}")
        query_cpu_ms = statistics.median(cpu_timings)
        print(
            f"query list_receipts(month={MONTH}): median {query_ms:.1f} ms, CPU {query_cpu_ms:.1f} ms "
            f"(target <= {QUERY_TARGET_MS:.0f} ms)"
        )
        environment = os.environ | {
            DATA_DIR_VARIABLE: str(folders.data),
            CONFIG_DIR_VARIABLE: str(folders.config),
            LOG_DIR_VARIABLE: str(folders.log),
        }
        commands = {
            "list": ["list", "--month", MONTH],
            "csv": ["export", "--month", MONTH, "--to", Path(scratch, "month.csv"), "--force"],
            "xlsx": ["export", "--month", MONTH, "--to", Path(scratch, "month.xlsx"), "--force"],
        }
        met = query_ms <= QUERY_TARGET_MS
        for name, arguments in commands.items():
            runs = [time_command([str(argument) for argument in arguments], environment) for _ in range(COMMAND_RUNS)]
            wall = statistics.median(seconds for seconds, _, _ in runs)
            cpu = statistics.median(seconds for _, seconds, _ in runs)
            peak = max(kib for _, _, kib in runs) / 1024
            verdict = "met" if wall <= TARGETS_S[name] else "NOT met"
            print(
                f"whole command {name:4s}: median {wall * 1000:.0f} ms, CPU {cpu * 1000:.0f} ms, peak {peak:.0f} MiB "
                f"(target <= {TARGETS_S[name] * 1000:.0f} ms: {verdict})"
            )
            met = met and wall <= TARGETS_S[name]
    return 0 if met else 1


if __name__ == "__main__":
    raise SystemExit(main())

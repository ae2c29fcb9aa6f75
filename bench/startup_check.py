"""What checking the register costs at start: SQLite's quick_check and integrity_check, and opening
the register the way the program does, on a register of 100,000 receipts.

Usage: .venv/bin/python bench/startup_check.py [receipts] [--repeat N]     (default 100000, 3)

Builds the register with bench/make_big_register.py in a temporary folder, then runs each step as
a process of its own under /usr/bin/time -v, N times, and prints the median wall-clock seconds and
the largest peak resident memory. The file is in the page cache by then (it was just written), as
it is at a start soon after the program last ran; a cold start off a slow disk reads it first.
A process that only starts Python and imports the same modules is measured too, so that what the
check adds can be read off. Linux (/usr/bin/time).
"""

from __future__ import annotations

import argparse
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

READ_ONLY = "import sqlite3, sys; register = sqlite3.connect(f'file:{sys.argv[1]}?mode=ro', uri=True)"
STEPS = {
    "python, sqlite3 and the register's modules (no file)": (
        "import sqlite3, sys; from dudizirivo.register.store import ReceiptStore"
    ),
    "PRAGMA quick_check": f"{READ_ONLY}; assert register.execute('PRAGMA quick_check').fetchall() == [('ok',)]",
    "PRAGMA integrity_check": (
        f"{READ_ONLY}; assert register.execute('PRAGMA integrity_check').fetchall() == [('ok',)]"
    ),
    "ReceiptStore(path), closed": (
        "import sys; from pathlib import Path; from dudizirivo.register.store import ReceiptStore; "
        "ReceiptStore(Path(sys.argv[1])).close()"
    ),
    "ReceiptStore(path).check_sound(), as the host starts": (
        "import sys; from pathlib import Path; from dudizirivo.register.store import ReceiptStore; "
        "store = ReceiptStore(Path(sys.argv[1])); store.check_sound(); store.close()"
    ),
}
WALL = re.compile(r"Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): (?:(\d+):)?(\d+):([\d.]+)")
PEAK = re.compile(r"Maximum resident set size \(kbytes\): (\d+)")


def measure(code: str, register: Path) -> tuple[float, int]:
    """Wall-clock seconds and peak resident memory (KiB) of one process running `code`."""
    done = subprocess.run(
        ["/usr/bin/time", "-v", sys.executable, "-c", code, str(register)],
        cwd=REPOSITORY,
        capture_output=True,
        text=True,
    )
    if done.returncode != 0:
        raise RuntimeError(f"{code!r} failed:\n{done.stderr}")
    hours, minutes, seconds = WALL.search(done.stderr).groups()
    return int(hours or 0) * 3600 + int(minutes) * 60 + float(seconds), int(PEAK.search(done.stderr)[1])


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("receipts", nargs="?", type=int, default=DEFAULT_RECEIPTS)
    parser.add_argument("--repeat", type=int, default=3)
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="dudizirivo-startup-") as root:
        started = time.monotonic()
        register = fill(Path(root, "data"), arguments.receipts, DEFAULT_PER_MONTH, seed=1)
        size = register.stat().st_size
        print(f"{arguments.receipts} receipts, {size / 2**20:.1f} MiB, built in {time.monotonic() - started:.1f} s")
        print(f"{'step':<56} {'median s':>9} {'peak RSS MiB':>13}")
        for name, code in STEPS.items():
            runs = [measure(code, register) for _ in range(arguments.repeat)]
            wall = statistics.median(seconds for seconds, _ in runs)
            peak = max(kib for _, kib in runs) / 1024
            print(f"{name:<56} {wall:>9.2f} {peak:>13.1f}")
    return 0


if __name__ == "__main__":
    raise SystemExit(main())

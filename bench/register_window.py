"""The 收據簿 window on a register of 100,000 receipts: first paint and search.

Usage: .venv/bin/python bench/register_window.py [runs]     (default 7; under Xvfb, e.g.
       xvfb-run -a -s "-screen 0 1280x1024x24" .venv/bin/python bench/register_window.py)

First paint: the whole window process, from just before it is started to the window on screen
with its list filled and drawn (the process notes CLOCK_MONOTONIC then, the same clock this script
reads), under /usr/bin/time -v for its peak memory. Baseline in the same run: the same window on an
empty register. Target: median ≤ 500 ms with 100,000 receipts.

The register is filled by bench/make_big_register.py (10,000 receipts a month).

Search: in the same processes, from the moment the search runs (typing has paused for 150 ms) to
the refilled list drawn: a common buyer, a rare number, part of a tax number, a text that every
receipt matches, and a month.
Target: each ≤ 100 ms (median).
"""

from __future__ import annotations

import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT))

RECEIPTS = 100_000
DEFAULT_RUNS = 7
FIRST_PAINT_TARGET_MS = 500.0
SEARCH_TARGET_MS = 100.0
SEARCHES = {
    "common buyer": "王小",
    "rare number": "115-000399",
    "tax number part": "4595",
    "every receipt": "115-",
}
SEARCH_REPEATS = 5
CHILD_FLAG = "--window"


def child() -> None:
    """The window process: opens the window, reports its first paint, times the searches, closes."""
    from dudizirivo.register.months import Month
    from dudizirivo.register_window.receipt_book_window import open_register_window

    window = open_register_window()
    root = window.root
    report = {}

    def timed(action) -> float:
        started = time.perf_counter()
        action()
        root.update_idletasks()
        return (time.perf_counter() - started) * 1000

    def search_for(text):
        def action():
            window.filters.search.delete(0, "end")
            window.filters.search.insert(0, text)
            window.start_over()

        return action

    def choose_month():
        window.filters.search.delete(0, "end")
        window.filters.month_menu.set(Month(2026, 6).text())
        window.start_over()

    def measure():
        report["searches"] = {
            name: [timed(search_for(text)) for _ in range(SEARCH_REPEATS)] for name, text in SEARCHES.items()
        }
        report["searches"]["month"] = [timed(choose_month) for _ in range(SEARCH_REPEATS)]
        report["rows"] = len(window.list.tree.get_children())
        print(json.dumps(report), flush=True)
        root.destroy()

    # The window maps itself while it is built; once every pending draw is done, the list is on
    # screen.
    root.update()
    report["painted_at"] = time.monotonic()
    root.after(200, measure)
    root.mainloop()


def fill(folder: Path, count: int) -> None:
    from bench.make_big_register import DEFAULT_PER_MONTH
    from bench.make_big_register import fill as fill_register

    (folder / "data").mkdir()
    if count:
        fill_register(folder / "data", count, DEFAULT_PER_MONTH, seed=1)


def run_window(folder: Path) -> dict:
    environment = os.environ | {
        "DUDIZIRIVO_DATA_DIR": str(folder / "data"),
        "DUDIZIRIVO_LOG_DIR": str(folder / "log"),
        "PYTHONPATH": str(ROOT),
    }
    command = ["/usr/bin/time", "-v", sys.executable, str(Path(__file__).resolve()), CHILD_FLAG]
    started = time.monotonic()
    finished = subprocess.run(command, env=environment, capture_output=True, text=True, timeout=120, check=True)
    report = json.loads(finished.stdout.strip().splitlines()[-1])
    report["first_paint_ms"] = (report.pop("painted_at") - started) * 1000
    peak = next(line for line in finished.stderr.splitlines() if "Maximum resident set size" in line)
    report["peak_kib"] = int(peak.split(":")[1])
    return report


def main() -> None:
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else DEFAULT_RUNS
    with tempfile.TemporaryDirectory() as empty, tempfile.TemporaryDirectory() as full:
        fill(Path(empty), 0)
        started = time.perf_counter()
        fill(Path(full), RECEIPTS)
        print(f"filled {RECEIPTS:,} receipts in {time.perf_counter() - started:.1f} s")
        reports = {"empty": [], "100k": []}
        for _ in range(runs):
            reports["empty"].append(run_window(Path(empty)))
            reports["100k"].append(run_window(Path(full)))
    paint = {name: statistics.median(r["first_paint_ms"] for r in found) for name, found in reports.items()}
    memory = {name: max(r["peak_kib"] for r in found) / 1024 for name, found in reports.items()}
    print(f"first paint, median of {runs} (whole process):")
    print(f"  empty register    {paint['empty']:7.1f} ms   peak {memory['empty']:.1f} MiB")
    print(
        f"  100,000 receipts  {paint['100k']:7.1f} ms   peak {memory['100k']:.1f} MiB   "
        f"ratio {paint['100k'] / paint['empty']:.2f}   target ≤ {FIRST_PAINT_TARGET_MS:.0f} ms"
    )
    print(f"rows on screen: {reports['100k'][0]['rows']}")
    print(f"search answered after the pause, median (100,000 receipts), target ≤ {SEARCH_TARGET_MS:.0f} ms:")
    for name in [*SEARCHES, "month"]:
        times = [ms for report in reports["100k"] for ms in report["searches"][name]]
        print(f"  {name:16s} {statistics.median(times):7.1f} ms   (max {max(times):.1f} ms)")


if __name__ == "__main__":
    if CHILD_FLAG in sys.argv:
        child()
    else:
        main()

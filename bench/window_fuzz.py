"""Long fuzz run of the receipt window (tests/fuzz/window_fuzz.py): fresh windows, one seed each,
every one fuzzed for up to --run-seconds, until the time is spent.

Usage: xvfb-run -a .venv/bin/python bench/window_fuzz.py [seconds] [--first-seed N] [--run-seconds S]
       xvfb-run -a .venv/bin/python bench/window_fuzz.py --seed N --steps K      (replays one run)

Default 300 seconds, runs of 30 seconds, a random first seed (printed). Prints one line per run
and the totals: steps, output presses, jobs checked against the fields, refreshes checked, and
every failure with the seed and steps that replay it. Exit status 1 when any run failed.
"""

from __future__ import annotations

import argparse
import random
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

import pytest  # noqa: E402

from tests.fuzz.window_fuzz import run_window_fuzz  # noqa: E402

DEFAULT_SECONDS = 300.0
DEFAULT_RUN_SECONDS = 30.0
# A run shorter than this is not worth a fresh window.
SHORTEST_RUN_S = 5.0
COUNTS = ("steps", "presses", "jobs_checked", "refreshes_checked", "failure_count")


class Tally:
    """Counts over the runs, and the runs that failed with how to replay them."""

    def __init__(self):
        self.counts = dict.fromkeys(COUNTS, 0)
        self.failed_runs = []

    def run(self, seed, steps, seconds):
        try:
            report = run_window_fuzz(seed, steps=steps, seconds=seconds)
        except pytest.fail.Exception as failure:  # a crash, a Tk callback error or a time-out
            print(f"seed {seed}: the window process failed:\n{failure}")
            self.failed_runs.append(f"seed {seed}: the window process failed; replay with --seed {seed}")
            return
        for name in COUNTS:
            self.counts[name] += getattr(report, name)
        fonts = "simhei installed" if report.font_installed else "simhei missing"
        print(
            f"seed {seed}: {report.steps} steps in {report.seconds:.1f} s, {report.presses} presses, "
            f"{report.jobs_checked} jobs checked, {report.refreshes_checked} refreshes checked, "
            f"{report.failure_count} failures ({fonts})"
        )
        for failure in report.failures:
            print(f"  {failure}")
        if report.failure_count:
            self.failed_runs.append(f"seed {seed}: replay with --seed {seed} --steps {report.steps}")

    def print_totals(self, seconds):
        counts = self.counts
        print(
            f"total: {counts['steps']} steps, {counts['presses']} presses, {counts['jobs_checked']} jobs checked, "
            f"{counts['refreshes_checked']} refreshes checked, {counts['failure_count']} failures, "
            f"{len(self.failed_runs)} failed runs, {seconds:.0f} s"
        )
        for line in self.failed_runs:
            print(f"  {line}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("seconds", nargs="?", type=float, default=DEFAULT_SECONDS)
    parser.add_argument("--first-seed", type=int, default=None)
    parser.add_argument("--run-seconds", type=float, default=DEFAULT_RUN_SECONDS)
    parser.add_argument("--seed", type=int, help="replay the run of this seed")
    parser.add_argument("--steps", type=int, help="with --seed: the number of steps to replay")
    args = parser.parse_args()

    tally = Tally()
    started = time.monotonic()
    if args.seed is not None:
        tally.run(args.seed, args.steps, None if args.steps else args.run_seconds)
    else:
        seed = args.first_seed if args.first_seed is not None else random.randrange(1_000_000)
        print(f"first seed {seed}; {args.seconds:.0f} s in runs of up to {args.run_seconds:.0f} s")
        while (left := args.seconds - (time.monotonic() - started)) >= SHORTEST_RUN_S:
            tally.run(seed, None, min(args.run_seconds, left))
            seed += 1
    tally.print_totals(time.monotonic() - started)
    return 1 if tally.failed_runs else 0


if __name__ == "__main__":
    sys.exit(main())

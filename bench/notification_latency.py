"""Notification latency: from a receipt's PDF in place to its notification at the desktop's
notification server.

Usage: .venv/bin/python bench/notification_latency.py [receipts]     (default 40; Linux)

Starts a private session bus with a real notification server (python-dbusmock's
notification_daemon, as the tests do) and `python -m dudizirivo` under /usr/bin/time -v with a
temporary home, a filled-in seller profile, the real renderer and the stand-in window of
bench/soak.py, which queues one receipt each time the worker is idle. The output folder is polled
every millisecond for each new PDF; the server stamps each Notify call when it takes it. Both
clocks are the machine's wall clock. Target: median at most 200 ms. Also printed: the host's
elapsed time and peak memory from /usr/bin/time.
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

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

from bench import soak_window  # noqa: E402
from bench.sample_shop import SELLER_PROFILE  # noqa: E402
from tests.support.notification_server import notification_server  # noqa: E402
from tests.support.running_host import running_host  # noqa: E402

DEFAULT_RECEIPTS = 40
TARGET_MEDIAN_MS = 200.0
RUN_TIMEOUT_S = 300
POLL_S = 0.001
NOTIFY_WAIT_S = 10


def run(receipts: int) -> None:
    with tempfile.TemporaryDirectory() as temporary, notification_server() as server:
        root = Path(temporary)
        output = root / "out"
        time_report = root / "time.txt"
        with running_host(
            root,
            SELLER_PROFILE,
            ("/usr/bin/time", "-v", "-o", str(time_report)),
            window=f"{soak_window.__name__}:queue_in_batches",
            **{
                soak_window.JOBS_VARIABLE: str(receipts),
                soak_window.BATCH_VARIABLE: "1",
                soak_window.OUTPUT_VARIABLE: str(output),
                soak_window.RESPECT_BUSY_VARIABLE: "1",
            },
        ) as host:
            in_place = _watch_pdfs(output, host.process, receipts)
            host.exit_code(RUN_TIMEOUT_S)
        server.wait_for_notify_calls(receipts, NOTIFY_WAIT_S)
        notified = server.notify_log()
        report = time_report.read_text()

    latencies = [(stamp - in_place[re.search(r"\d{3}-\d{6}", call).group(0)]) * 1000 for stamp, call in notified]
    print(f"receipts: {len(latencies)}")
    print(
        f"PDF in place -> notification: median {statistics.median(latencies):.1f} ms, "
        f"p90 {statistics.quantiles(latencies, n=10)[-1]:.1f} ms, max {max(latencies):.1f} ms "
        f"(target: median <= {TARGET_MEDIAN_MS:.0f} ms)"
    )
    for label in ("Elapsed (wall clock) time", "Maximum resident set size"):
        print(next(line.strip() for line in report.splitlines() if label in line))


def _watch_pdfs(output: Path, host: subprocess.Popen, receipts: int) -> dict[str, float]:
    """When each finished PDF appeared, by receipt number."""
    seen: dict[str, float] = {}
    deadline = time.monotonic() + RUN_TIMEOUT_S
    while len(seen) < receipts and time.monotonic() < deadline:
        try:
            names = os.listdir(output)
        except FileNotFoundError:
            names = []
        now = time.time()
        for name in names:
            if name.endswith(".pdf") and not name.startswith(".") and name[:-4] not in seen:
                seen[name[:-4]] = now
        if host.poll() is not None and len(seen) < receipts:
            break
        time.sleep(POLL_S)
    return seen


if __name__ == "__main__":
    run(int(sys.argv[1]) if len(sys.argv) > 1 else DEFAULT_RECEIPTS)

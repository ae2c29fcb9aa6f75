"""The 店家資料 window's speed: the sample receipt redrawn after typing, and what the set-up check
adds to the receipt window's start.

Usage: .venv/bin/python bench/setup_window_speed.py [redraws] [starts]     (default 60 and 5; X only)

Preview: opens the window (on its own Xvfb when DISPLAY is unset) with a temporary profile and
redraws the sample receipt again and again with another shop name typed in each time, timing the
whole redraw until Tk has shown it: the renderer drawing into memory, decoding, scaling and
painting. Target: median at most 60 ms. The renderer's part alone is printed beside it.

Start: starts `python -m dudizirivo` (real window and renderer, a filled-in profile) until its
receipt window is mapped, and measures in a fresh process what the set-up check costs there (its
import and the reading of the shop name). The ratio of the two says what the check adds to the
start measured in the same run; the start's own figures come from /usr/bin/time -v.
"""

from __future__ import annotations

import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

from bench.press_to_pdf import x_display  # noqa: E402
from bench.sample_shop import SELLER_PROFILE  # noqa: E402
from tests.support import window_points, xdotool  # noqa: E402
from tests.support.running_host import REPOSITORY, running_host  # noqa: E402

DEFAULT_REDRAWS = 60
DEFAULT_STARTS = 5
TARGET_REDRAW_MS = 60.0
START_TIMEOUT_S = 60
EXIT_TIMEOUT_S = 60
# Run in a fresh process: imports the host as `python -m dudizirivo` does, then times the check.
CHECK_CALL = """
import logging, pathlib, sys, time
import dudizirivo.processes.host
from dudizirivo.receipts.first_run import set_up_shop_first
started = time.perf_counter()
set_up_shop_first(pathlib.Path(sys.argv[1]), logging.getLogger("bench"))
print(time.perf_counter() - started)
"""
CHECK_MODULE = "dudizirivo.receipts.first_run"


def preview_redraws(redraws: int) -> tuple[list[float], list[float]]:
    import customtkinter

    from dudizirivo import _renderer
    from dudizirivo.setup_window.preview_pane import PREVIEW_DPI
    from dudizirivo.setup_window.sample_receipt import SAMPLE_NUMBER, sample_job
    from dudizirivo.setup_window.shop_details_window import SetupWindow

    with tempfile.TemporaryDirectory() as folder:
        profile = Path(folder) / "seller.toml"
        profile.write_text(SELLER_PROFILE, encoding="utf-8")
        app = customtkinter.CTk()
        window = SetupWindow(app, profile, _renderer)
        app.update()
        whole, renderer_only = [], []
        name = window.entries["name"]
        for index in range(redraws):
            name.delete(0, "end")
            name.insert(0, f"小貓咖啡館 {index}")
            started = time.perf_counter()
            window.preview.redraw()
            app.update()
            whole.append((time.perf_counter() - started) * 1000)
            started = time.perf_counter()
            _renderer.render_preview_png(sample_job(), SAMPLE_NUMBER, window.seller_values(), PREVIEW_DPI)
            renderer_only.append((time.perf_counter() - started) * 1000)
        app.destroy()
    return whole, renderer_only


def start_to_window(starts: int) -> tuple[list[float], str]:
    times, report = [], ""
    for _ in range(starts):
        with tempfile.TemporaryDirectory() as root:
            started = time.perf_counter()
            with running_host(Path(root), SELLER_PROFILE) as host:
                window = xdotool.wait_for_window(window_points.WINDOW_TITLE, START_TIMEOUT_S)
                times.append((time.perf_counter() - started) * 1000)
                xdotool.close_window(window)
                host.exit_code(EXIT_TIMEOUT_S)
    with tempfile.TemporaryDirectory() as root:
        # The whole process's figures, on one more start.
        time_report = Path(root) / "time.txt"
        with running_host(
            Path(root) / "run", SELLER_PROFILE, wrapper=("/usr/bin/time", "-v", "-o", str(time_report))
        ) as host:
            xdotool.close_window(xdotool.wait_for_window(window_points.WINDOW_TITLE, START_TIMEOUT_S))
            host.exit_code(EXIT_TIMEOUT_S)
        report = time_report.read_text()
    return times, report


def check_cost() -> tuple[float, float]:
    """What the check adds to a start, in ms: importing it (with what only it needs, as Python's
    -X importtime counts it within the host's imports) and running it on a named profile."""
    with tempfile.TemporaryDirectory() as folder:
        profile = Path(folder) / "seller.toml"
        profile.write_text(SELLER_PROFILE, encoding="utf-8")
        finished = subprocess.run(
            [sys.executable, "-X", "importtime", "-c", CHECK_CALL, str(profile)],
            cwd=REPOSITORY,
            capture_output=True,
            text=True,
            check=True,
        )
    columns = [line.split("|") for line in finished.stderr.splitlines() if line.count("|") == 2]
    import_us = next(int(cumulative) for _, cumulative, module in columns if module.strip() == CHECK_MODULE)
    return import_us / 1000, float(finished.stdout) * 1000


def main(redraws: int, starts: int) -> None:
    with x_display():
        whole, renderer_only = preview_redraws(redraws)
        print(
            f"preview redraw: median {statistics.median(whole):.1f} ms, max {max(whole):.1f} ms "
            f"(target: median <= {TARGET_REDRAW_MS:.0f} ms); renderer alone: median "
            f"{statistics.median(renderer_only):.1f} ms"
        )
        starts_ms, report = start_to_window(starts)
        importing, running = check_cost()
        start = statistics.median(starts_ms)
        print(f"start to receipt window: median {start:.0f} ms over {starts} starts")
        print(
            f"set-up check: import {importing:.1f} ms + reading the name {running:.2f} ms = "
            f"{(importing + running) / start:.2%} of the start"
        )
        for label in ("Elapsed (wall clock) time", "Maximum resident set size"):
            print(next(line.strip() for line in report.splitlines() if label in line))


if __name__ == "__main__":
    arguments = [int(value) for value in sys.argv[1:3]]
    main(*(arguments + [DEFAULT_REDRAWS, DEFAULT_STARTS][len(arguments) :]))

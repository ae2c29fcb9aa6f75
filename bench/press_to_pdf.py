"""Press to PDF on disk in the running program: from the click on 輸出單據 to the receipt's PDF in
the output folder.

Usage: .venv/bin/python bench/press_to_pdf.py [presses]     (default 30; X only: Linux with xdotool)

Starts `python -m dudizirivo` with a temporary home and folders and a filled-in seller profile
(and its own Xvfb when DISPLAY is unset), types a receipt with real X input (buyer, tax number,
seven rows, the exemption stamp), then presses 輸出單據 again and again, waiting for each PDF.
The time runs from starting `xdotool click` (its start-up and the moment it holds the button down
are part of the figure; the window acts on the release) to the finished PDF, found by polling the
folder every millisecond while xdotool still runs. The first press meets a cold worker and is
reported on its own. Target: median under 100 ms. At the end: the host's and the worker's peak
resident memory (VmHWM).
"""

from __future__ import annotations

import contextlib
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

from bench.sample_shop import SELLER_PROFILE  # noqa: E402
from tests.support import window_points, xdotool  # noqa: E402
from tests.support.running_host import running_host  # noqa: E402

DEFAULT_PRESSES = 30
TARGET_MEDIAN_MS = 100.0
START_TIMEOUT_S = 60
LAYOUT_TIMEOUT_S = 10
RECEIPT_TIMEOUT_S = 5.0
# A press while the worker still holds its busy event is dropped by the window; the worker clears
# it just after the PDF is in place, so each press waits this long after the previous receipt.
SETTLE_S = 0.3
EXIT_TIMEOUT_S = 60
XVFB_SCREEN = "1280x1024x24"

BUYER = "王小明企業社"
TAX_NUMBER = "04595257"
SEVEN_ROWS = [
    ("拿鐵咖啡", "2", "120"),
    ("美式咖啡", "1", "90"),
    ("起司蛋糕", "3", "110"),
    ("可頌麵包", "4", "65"),
    ("抹茶拿鐵", "1", "130"),
    ("手工餅乾", "6", "35"),
    ("季節水果塔", "2", "160"),
]


@contextlib.contextmanager
def x_display():
    """The X display to use: DISPLAY when set, else an Xvfb of our own for the run."""
    if os.environ.get("DISPLAY"):
        yield
        return
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", XVFB_SCREEN, "-nolisten", "tcp"],
        pass_fds=(write_end,),
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
    )
    os.close(write_end)
    with os.fdopen(read_end) as announced:
        number = announced.readline().strip()
    if not number:
        server.kill()
        raise RuntimeError("Xvfb did not start")
    os.environ["DISPLAY"] = f":{number}"
    try:
        yield
    finally:
        del os.environ["DISPLAY"]
        server.terminate()
        server.wait()


def fill_receipt(window: int) -> None:
    def type_into(point, text):
        xdotool.click_at(window, *point)
        xdotool.type_text(text)

    type_into(window_points.BUYER, BUYER)
    type_into(window_points.TAX_NUMBER, TAX_NUMBER)
    for row, texts in enumerate(SEVEN_ROWS):
        for point, text in zip(window_points.item_fields(row), texts):
            type_into(point, text)
    xdotool.click_at(window, *window_points.EXEMPT_STAMP_BOX)


def press_and_wait(host, known: set[str]) -> float:
    """One press; ms from starting the click to the finished PDF."""
    start = time.perf_counter()
    clicking = xdotool.start_click()
    try:
        host.wait_for_new_receipt(known, RECEIPT_TIMEOUT_S)
        return (time.perf_counter() - start) * 1000
    finally:
        if clicking.wait(xdotool.COMMAND_TIMEOUT_S) != 0:
            raise RuntimeError(f"xdotool click failed with exit code {clicking.returncode}")


def peak_memory_kib(pid: int) -> int | None:
    """VmHWM of a live process, where /proc has it (Linux)."""
    try:
        status = Path(f"/proc/{pid}/status").read_text()
    except OSError:
        return None
    return next((int(line.split()[1]) for line in status.splitlines() if line.startswith("VmHWM:")), None)


def worker_pid(host_pid: int) -> int | None:
    """The spawned receipt worker among the host's children (not multiprocessing's resource tracker)."""
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            parent = int((entry / "stat").read_text().rsplit(")", 1)[1].split()[1])
            command = (entry / "cmdline").read_bytes()
        except (OSError, IndexError, ValueError):
            continue  # the process ended while being read
        if parent == host_pid and b"spawn_main" in command:
            return int(entry.name)
    return None


def describe(name: str, values: list[float]) -> str:
    p90 = statistics.quantiles(values, n=10)[8] if len(values) >= 2 else values[0]
    return (
        f"{name}: median {statistics.median(values):.1f} ms, p90 {p90:.1f} ms, "
        f"min {min(values):.1f} ms, max {max(values):.1f} ms"
    )


def memory_line(name: str, pid: int | None) -> str:
    kib = peak_memory_kib(pid) if pid is not None else None
    return f"{name} peak RSS: " + (f"{kib / 1024:.1f} MiB (pid {pid})" if kib is not None else "not available")


def main() -> int:
    presses = int(sys.argv[1]) if len(sys.argv) > 1 else DEFAULT_PRESSES
    with x_display(), tempfile.TemporaryDirectory() as root, running_host(Path(root), SELLER_PROFILE) as host:
        window = xdotool.wait_for_window(window_points.WINDOW_TITLE, START_TIMEOUT_S)
        if xdotool.wait_for_size(window, window_points.WINDOW_SIZE, LAYOUT_TIMEOUT_S) != window_points.WINDOW_SIZE:
            raise SystemExit("the window layout changed: measure tests/support/window_points.py again")
        fill_receipt(window)
        xdotool.move_to(window, *window_points.OUTPUT_BUTTON)

        to_pdf, dropped = [], 0
        for _ in range(presses):
            known = host.receipts()
            try:
                to_pdf.append(press_and_wait(host, known))
            except TimeoutError:
                dropped += 1
            finally:
                time.sleep(SETTLE_S)

        memory = [memory_line("host", host.process.pid), memory_line("worker", worker_pid(host.process.pid))]
        xdotool.close_window(window)
        exit_code = host.exit_code(EXIT_TIMEOUT_S)
        written = len(host.receipts())

    print(f"press to PDF on disk, {presses} presses, display {os.environ.get('DISPLAY', '(own Xvfb)')}")
    if len(to_pdf) < 2:
        print(f"only {len(to_pdf)} receipts appeared; {dropped} presses gave none")
        return 1
    print(f"first press (cold worker): {to_pdf[0]:.1f} ms")
    print(describe(f"presses 2-{len(to_pdf)}", to_pdf[1:]))
    verdict = "met" if statistics.median(to_pdf[1:]) < TARGET_MEDIAN_MS else "NOT met"
    print(f"target: median under {TARGET_MEDIAN_MS:.0f} ms -> {verdict}")
    if dropped:
        print(f"presses without a receipt within {RECEIPT_TIMEOUT_S} s: {dropped}")
    print(*memory, sep="\n")
    print(f"receipts written: {written}; host exit code: {exit_code}")
    return 0 if exit_code == 0 and not dropped and written == len(to_pdf) else 1


if __name__ == "__main__":
    raise SystemExit(main())

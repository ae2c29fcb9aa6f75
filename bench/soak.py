"""Soak: the whole host with its receipt worker and the real renderer makes many receipts in one run.

Usage: .venv/bin/python bench/soak.py [receipts] [--batch B] [--ignore-busy]     (default 10000, 50)

Starts `python -m dudizirivo` with a stand-in window (bench/soak_window.py) that queues the jobs in
batches, each batch after the worker's busy event is seen clear, or (--ignore-busy) without
waiting, so that the jobs pile up in the queue. Everything lives in a temporary folder.

Every second the resident memory (VmRSS) of the host and of the worker is read from /proc; the
figures are shown when the count of finished receipts first reaches a tenth, a half and all of
them. Memory counts as flat when neither process grows by more than FLAT_GROWTH_MIB from the
tenth to the end. When the host has exited: exactly one PDF and one PNG per job, named by the
consecutive numbers 115-000001 on, nothing else in the folder, no job pending or failed, and
(with poppler's pdftotext) receipt k holds the buyer of the k-th job, checked on a sample.
Linux only (/proc).
"""

from __future__ import annotations

import argparse
import dataclasses
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(REPOSITORY))

from bench import soak_window  # noqa: E402
from bench.sample_shop import SELLER_PROFILE  # noqa: E402
from dudizirivo.files.folders import Folders  # noqa: E402
from dudizirivo.files.logs import WORKER_LOG  # noqa: E402
from dudizirivo.register.store import ReceiptStore  # noqa: E402
from tests.support.running_host import running_host  # noqa: E402

DEFAULT_RECEIPTS = 10_000
DEFAULT_BATCH = 50
SAMPLE_S = 1.0
FLAT_GROWTH_MIB = 8.0
TEXT_SAMPLES = 20
# Generous: the host must finish well within this, at tens of receipts per second.
SECONDS_PER_RECEIPT_LIMIT = 1.0


@dataclasses.dataclass
class Sample:
    seconds: float
    receipts: int
    host_kib: int | None
    worker_kib: int | None


def resident_kib(pid: int) -> int | None:
    try:
        with open(f"/proc/{pid}/status", encoding="ascii") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        return None
    return None


def receipt_worker_of(host_pid: int) -> int | None:
    """The host's spawned receipt worker (not multiprocessing's resource tracker); the newest one
    when a replacement is starting."""
    found = []
    for entry in os.scandir("/proc"):
        if not entry.name.isdigit():
            continue
        try:
            with open(f"/proc/{entry.name}/stat", "rb") as stat:
                parent = int(stat.read().rsplit(b")", 1)[1].split()[1])
            if parent != host_pid:
                continue
            with open(f"/proc/{entry.name}/cmdline", "rb") as cmdline:
                arguments = cmdline.read()
        except (FileNotFoundError, ProcessLookupError, IndexError, ValueError):
            continue  # gone while we looked
        if b"--multiprocessing-fork" in arguments and b"resource_tracker" not in arguments:
            found.append(int(entry.name))
    return max(found, default=None)


def finished_receipts(folder: Path) -> int:
    """PDFs in place (the worker renders under dot names, then renames)."""
    try:
        return sum(1 for entry in os.scandir(folder) if entry.name.endswith(".pdf") and not entry.name.startswith("."))
    except FileNotFoundError:
        return 0


def soak_host(root: Path, output: Path, receipts: int, batch: int, respect_busy: bool):
    """The host under `root`, with the stand-in window that queues the jobs in batches."""
    return running_host(
        root,
        SELLER_PROFILE,
        window=f"{soak_window.__name__}:queue_in_batches",
        **{
            soak_window.JOBS_VARIABLE: str(receipts),
            soak_window.BATCH_VARIABLE: str(batch),
            soak_window.OUTPUT_VARIABLE: str(output),
            soak_window.RESPECT_BUSY_VARIABLE: "1" if respect_busy else "0",
        },
    )


def watch(host: subprocess.Popen, output: Path, timeout: float) -> list[Sample]:
    started = time.monotonic()
    samples = []
    while host.poll() is None:
        if time.monotonic() - started > timeout:
            host.kill()
            raise TimeoutError(f"the host did not finish within {timeout:.0f} s")
        worker = receipt_worker_of(host.pid)
        samples.append(
            Sample(
                time.monotonic() - started,
                finished_receipts(output),
                resident_kib(host.pid),
                resident_kib(worker) if worker else None,
            )
        )
        time.sleep(SAMPLE_S)
    return samples


def mib(kib: int | None) -> str:
    return "   -  " if kib is None else f"{kib / 1024:6.1f}"


def memory_report(samples: list[Sample], receipts: int) -> tuple[list[str], list[str]]:
    """Memory at the milestones, and the failures: growth beyond FLAT_GROWTH_MIB after warm-up."""
    alive = [sample for sample in samples if sample.host_kib and sample.worker_kib]
    warm_up = max(1, receipts // 10)
    lines = ["   receipts   seconds   host MiB   worker MiB"]
    milestones = []
    for target in sorted({warm_up, receipts // 2, receipts}):
        reached = next((s for s in alive if s.receipts >= target), alive[-1] if alive else None)
        if reached and reached not in milestones:
            milestones.append(reached)
            memory = f"{mib(reached.host_kib)}     {mib(reached.worker_kib)}"
            lines.append(f"   {reached.receipts:8d}   {reached.seconds:7.1f}   {memory}")
    after = [sample for sample in alive if sample.receipts >= warm_up]
    failures = []
    if len(after) < 2:
        failures.append("too few memory samples after warm-up to judge (use more receipts)")
        return lines, failures
    for name in ("host_kib", "worker_kib"):
        values = [getattr(sample, name) for sample in after]
        growth = (max(values[len(values) // 2 :]) - values[0]) / 1024
        lines.append(
            f"   {name[:-4]:6s} after warm-up: min {min(values) / 1024:.1f} MiB, max {max(values) / 1024:.1f} MiB, "
            f"growth {growth:+.1f} MiB over {len(values)} samples"
        )
        if growth > FLAT_GROWTH_MIB:
            failures.append(f"{name[:-4]} memory grew by {growth:.1f} MiB after warm-up")
    return lines, failures


def pdf_text(path: Path) -> str:
    return subprocess.run(["pdftotext", str(path), "-"], capture_output=True, text=True, check=True).stdout


def check_files(root: Path, output: Path, receipts: int) -> list[str]:
    failures = []
    numbers = [f"115-{sequence:06d}" for sequence in range(1, receipts + 1)]
    expected = {f"{number}{suffix}" for number in numbers for suffix in (".pdf", ".png")}
    present = set(os.listdir(output)) if output.exists() else set()
    if present != expected:
        missing, extra = sorted(expected - present), sorted(present - expected)
        failures.append(f"files: {len(missing)} missing (e.g. {missing[:3]}), {len(extra)} extra (e.g. {extra[:3]})")
    with ReceiptStore(Folders(data=root / "data", config=root, log=root).receipt_store) as store:
        states = store.rows("SELECT state, count(*) FROM jobs GROUP BY state")
    if states != [("issued", receipts)]:
        failures.append(f"jobs in the register by state: {states}")
    written = sum(line.count(" written to ") for line in _worker_log_lines(root / "log"))
    if written != receipts:
        failures.append(f"the worker log says {written} receipts were written, not {receipts}")
    if shutil.which("pdftotext") is None:
        print("   (pdftotext missing: receipt contents not checked; apt-get install poppler-utils)")
        return failures
    step = max(1, receipts // TEXT_SAMPLES)
    for sequence in sorted({*range(1, receipts + 1, step), receipts}):
        path = output / f"{numbers[sequence - 1]}.pdf"
        buyer = soak_window.buyer_of(sequence - 1)
        if path.exists() and buyer not in pdf_text(path):
            failures.append(f"{path.name} does not hold the buyer {buyer}")
    return failures


def _worker_log_lines(folder: Path):
    for path in sorted(folder.glob(f"{WORKER_LOG}*")):
        yield from path.read_text(encoding="utf-8").splitlines()


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("receipts", nargs="?", type=int, default=DEFAULT_RECEIPTS)
    parser.add_argument("--batch", type=int, default=DEFAULT_BATCH)
    parser.add_argument("--ignore-busy", action="store_true", help="queue the batches without waiting")
    arguments = parser.parse_args()
    receipts = arguments.receipts

    with tempfile.TemporaryDirectory(prefix="dudizirivo-soak-") as folder:
        root = Path(folder)
        output = root / "收據"
        mode = "ignoring" if arguments.ignore_busy else "respecting"
        print(f"soak: {receipts} receipts in batches of {arguments.batch}, {mode} the busy event, in {root}")
        started = time.monotonic()
        with soak_host(root, output, receipts, arguments.batch, not arguments.ignore_busy) as host:
            samples = watch(host.process, output, timeout=60 + receipts * SECONDS_PER_RECEIPT_LIMIT)
        exit_code = host.process.returncode
        elapsed = time.monotonic() - started
        print(f"host exit code {exit_code}; {elapsed:.1f} s in all, {receipts / elapsed:.1f} receipts/s")
        lines, failures = memory_report(samples, receipts)
        print("\n".join(lines))
        if exit_code != 0:
            failures.append(f"host exit code {exit_code}: {host.stderr()[-2000:]}")
        failures += check_files(root, output, receipts)

    if failures:
        print("FAILED:\n  " + "\n  ".join(failures))
        return 1
    print(f"ok: {receipts} PDFs and {receipts} PNGs, numbers 115-000001 to 115-{receipts:06d}, nothing pending")
    return 0


if __name__ == "__main__":
    raise SystemExit(main())

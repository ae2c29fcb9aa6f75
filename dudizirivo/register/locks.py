"""Locks beside the register that keep processes from treading on each other's files."""

from pathlib import Path

from ..files.file_lock import exclusive_lock

RECEIPT_FILES_LOCK = "receipt-files.lock"
WORKER_LOCK = "worker.lock"
# A render takes well under a second; a void waits this long for one in progress.
FILES_LOCK_WAIT_S = 30.0


def receipt_files_lock(store_path: Path):
    """Held by whoever writes receipt files (the worker for each receipt, a void, a reprint that
    renders again): one writer at a time, and its holder may remove any half-written file."""
    return exclusive_lock(store_path.with_name(RECEIPT_FILES_LOCK), wait_s=FILES_LOCK_WAIT_S)


def worker_lock(store_path: Path):
    """Held by a receipt worker while it lives: a worker waits for the one of an earlier run to
    stop before it renders anything."""
    return exclusive_lock(store_path.with_name(WORKER_LOCK), wait_s=None)

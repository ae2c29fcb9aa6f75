"""What a worker run left in its folders."""

import os
import time
from pathlib import Path


def wait_for(condition, what: str, timeout: float = 60) -> None:
    deadline = time.monotonic() + timeout
    while not condition():
        assert time.monotonic() < deadline, f"timed out waiting for {what}"
        time.sleep(0.01)


def receipt_numbers(folder: Path) -> list[str]:
    """Numbers of the finished receipts: PDFs in place (the worker renders under dot names)."""
    if not folder.exists():
        return []
    return sorted(name[: -len(".pdf")] for name in os.listdir(folder) if name.endswith(".pdf") and name[0] != ".")


def consecutive(count: int, first: int = 1) -> list[str]:
    return [f"115-{sequence:06d}" for sequence in range(first, first + count)]


def receipt_files(numbers) -> list[str]:
    """Everything an output folder holds once these receipts are made: a PDF and a PNG each."""
    return sorted(f"{number}{suffix}" for number in numbers for suffix in (".pdf", ".png"))

"""The folders where the program keeps its own files (receipts go where each job says)."""

from dataclasses import dataclass
from pathlib import Path


@dataclass(frozen=True)
class Folders:
    data: Path
    config: Path
    log: Path

    @property
    def pending(self) -> Path:
        """Jobs taken by a worker whose receipt files are not in place yet."""
        return self.data / "pending"

    @property
    def failed(self) -> Path:
        """Jobs that could not be rendered, kept for the shop to see and redo."""
        return self.data / "failed"

    @property
    def receipt_numbers(self) -> Path:
        return self.data / "receipt_numbers.json"

    @property
    def instance_lock(self) -> Path:
        """Held by the running copy of the program."""
        return self.data / "instance.lock"

    @property
    def seller_profile(self) -> Path:
        return self.config / "seller.toml"

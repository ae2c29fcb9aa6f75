"""The folders where the program keeps its own files (receipts go where each job says)."""

from dataclasses import dataclass
from pathlib import Path


@dataclass(frozen=True)
class Folders:
    data: Path
    config: Path
    log: Path

    @property
    def receipt_store(self) -> Path:
        """The register: every receipt job, its number and what became of it."""
        return self.data / "receipts.db"

    @property
    def instance_lock(self) -> Path:
        """Held by the running copy of the program."""
        return self.data / "instance.lock"

    @property
    def seller_profile(self) -> Path:
        return self.config / "seller.toml"

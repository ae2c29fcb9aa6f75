"""The program's name and the folders where it keeps its own files (receipts go where each job
says): the user's platform folders, or the ones named by environment variables.

Used by the host, the receipt worker and the window's companion package alike; it imports nothing
heavier than platformdirs, so the companion can use it without loading the host.
"""

import os
from dataclasses import dataclass
from pathlib import Path

import platformdirs

APP_NAME = "dudizirivo"

# Each moves one folder away from the user's platform folder (the tests use them).
DATA_DIR_VARIABLE = "DUDIZIRIVO_DATA_DIR"
CONFIG_DIR_VARIABLE = "DUDIZIRIVO_CONFIG_DIR"
LOG_DIR_VARIABLE = "DUDIZIRIVO_LOG_DIR"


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


def folders_from_environment() -> Folders:
    return Folders(data=data_folder(), config=config_folder(), log=log_folder())


def data_folder() -> Path:
    return Path(os.environ.get(DATA_DIR_VARIABLE) or platformdirs.user_data_dir(APP_NAME, appauthor=False))


def config_folder() -> Path:
    return Path(os.environ.get(CONFIG_DIR_VARIABLE) or platformdirs.user_config_dir(APP_NAME, appauthor=False))


def log_folder() -> Path:
    """One log folder for the whole program: the host's, the worker's and the window's logs."""
    return Path(os.environ.get(LOG_DIR_VARIABLE) or platformdirs.user_log_dir(APP_NAME, appauthor=False))

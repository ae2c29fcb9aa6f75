"""The program's name, the folders where it keeps its own files, and the rotating log files in them.

Used by the host, the receipt worker and the window's companion package alike; it imports nothing
heavier than platformdirs, so the companion can use it without loading the host.
"""

import logging
import logging.handlers
import os
import sys
from pathlib import Path

import platformdirs

APP_NAME = "dudizirivo"

# Each moves one folder away from the user's platform folder (the tests use them).
DATA_DIR_VARIABLE = "DUDIZIRIVO_DATA_DIR"
CONFIG_DIR_VARIABLE = "DUDIZIRIVO_CONFIG_DIR"
LOG_DIR_VARIABLE = "DUDIZIRIVO_LOG_DIR"

MAX_LOG_BYTES = 1_000_000
LOG_BACKUPS = 3


def data_folder() -> Path:
    return Path(os.environ.get(DATA_DIR_VARIABLE) or platformdirs.user_data_dir(APP_NAME, appauthor=False))


def config_folder() -> Path:
    return Path(os.environ.get(CONFIG_DIR_VARIABLE) or platformdirs.user_config_dir(APP_NAME, appauthor=False))


def log_folder() -> Path:
    """One log folder for the whole program: the host's, the worker's and the window's logs."""
    return Path(os.environ.get(LOG_DIR_VARIABLE) or platformdirs.user_log_dir(APP_NAME, appauthor=False))


def rotating_log_handler(file_name: str, log_format: str, folder: Path | None = None) -> logging.Handler:
    """A handler writing to `file_name` in the log folder (or `folder`), rotated by size; standard
    error when the folder cannot be used."""
    try:
        folder = log_folder() if folder is None else folder
        folder.mkdir(parents=True, exist_ok=True)
        handler = logging.handlers.RotatingFileHandler(
            folder / file_name, maxBytes=MAX_LOG_BYTES, backupCount=LOG_BACKUPS, encoding="utf-8"
        )
    except (OSError, ValueError) as error:
        # A read-only or broken log folder (or a path the system refuses, such as one with a NUL
        # from the variable) must not turn logging into a crash; standard error is the one place
        # left where the messages can still be seen.
        print(f"{APP_NAME}: log file {file_name} unavailable, logging to stderr --> {error}", file=sys.stderr)
        handler = logging.StreamHandler(sys.stderr)
    handler.setFormatter(logging.Formatter(log_format))
    return handler

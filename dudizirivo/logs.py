"""Rotating log files of the host and of the receipt worker (one file each: two processes must not
rotate the same file)."""

import logging
import logging.handlers
import sys
from pathlib import Path

HOST_LOG = "host.log"
WORKER_LOG = "worker.log"
REGISTER_WINDOW_LOG = "register.log"
MAX_LOG_BYTES = 1_000_000
LOG_BACKUPS = 3
LOG_FORMAT = "%(asctime)s %(levelname)s [%(process)d] %(message)s"


def open_log(folder: Path, file_name: str) -> logging.Logger:
    """A logger writing to `file_name` in `folder`; standard error when the folder cannot be used."""
    # A logger of its own, outside logging's registry: nothing the window's libraries do to the
    # root logger reaches it, and each call gets exactly one handler.
    logger = logging.Logger(f"dudizirivo.{Path(file_name).stem}", logging.INFO)
    logger.addHandler(file_handler(folder, file_name))
    return logger


def file_handler(folder: Path, file_name: str) -> logging.Handler:
    """A rotating handler of `file_name` in `folder`; standard error when the folder cannot be used."""
    try:
        folder.mkdir(parents=True, exist_ok=True)
        handler = logging.handlers.RotatingFileHandler(
            folder / file_name, maxBytes=MAX_LOG_BYTES, backupCount=LOG_BACKUPS, encoding="utf-8"
        )
    except (OSError, ValueError) as error:
        print(f"dudizirivo: log file {folder / file_name} unavailable, logging to stderr --> {error}", file=sys.stderr)
        handler = logging.StreamHandler(sys.stderr)
    handler.setFormatter(logging.Formatter(LOG_FORMAT))
    return handler

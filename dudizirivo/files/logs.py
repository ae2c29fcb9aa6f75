"""Rotating log files of the host, the receipt worker, the 收據簿 window and the window's companion
package (one file each: two processes must not rotate the same file)."""

import logging
import logging.handlers
import sys
from pathlib import Path

from .folders import APP_NAME, log_folder

HOST_LOG = "host.log"
WORKER_LOG = "worker.log"
REGISTER_WINDOW_LOG = "register.log"
LOG_FORMAT = "%(asctime)s %(levelname)s [%(process)d] %(message)s"

MAX_LOG_BYTES = 1_000_000
LOG_BACKUPS = 3


def open_log(folder: Path, file_name: str) -> logging.Logger:
    """A logger writing to `file_name` in `folder`; standard error when the folder cannot be used."""
    # A logger of its own, outside logging's registry: nothing the window's libraries do to the
    # root logger reaches it, and each call gets exactly one handler.
    logger = logging.Logger(f"{APP_NAME}.{Path(file_name).stem}", logging.INFO)
    logger.addHandler(file_handler(folder, file_name))
    return logger


def file_handler(folder: Path, file_name: str) -> logging.Handler:
    """A rotating handler of `file_name` in `folder`; standard error when the folder cannot be used."""
    return rotating_log_handler(file_name, LOG_FORMAT, folder)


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

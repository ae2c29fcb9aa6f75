"""Rotating log files of the host, the receipt worker and the 收據簿 window (one file each: two
processes must not rotate the same file)."""

import logging
from pathlib import Path

from .app_folders import APP_NAME, rotating_log_handler

HOST_LOG = "host.log"
WORKER_LOG = "worker.log"
REGISTER_WINDOW_LOG = "register.log"
LOG_FORMAT = "%(asctime)s %(levelname)s [%(process)d] %(message)s"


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

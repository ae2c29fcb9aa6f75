"""The rotating error-log file of dudizirivo."""

import functools
import logging
import logging.handlers
import os
import sys

import platformdirs

APP_NAME = "dudizirivo"
LOG_DIR_VARIABLE = "DUDIZIRIVO_LOG_DIR"
LOG_FILE_NAME = "errors.log"
MAX_LOG_BYTES = 1_000_000
LOG_BACKUPS = 3
LOG_FORMAT = "%(asctime)s %(levelname)s %(name)s: %(message)s"


def log_folder():
    """DUDIZIRIVO_LOG_DIR when set, else the user's log folder for the program."""
    return os.environ.get(LOG_DIR_VARIABLE) or platformdirs.user_log_dir(APP_NAME, appauthor=False)


@functools.cache
def error_logger():
    """The program's error logger, given its handler on first use only."""
    logger = logging.getLogger(f"{APP_NAME}.errors")
    # The errors have a file of their own; a console handler that the host may give the root
    # logger must not repeat them.
    logger.propagate = False
    logger.addHandler(_handler())
    return logger


def _handler():
    try:
        folder = log_folder()
        os.makedirs(folder, exist_ok=True)
        handler = logging.handlers.RotatingFileHandler(
            os.path.join(folder, LOG_FILE_NAME),
            maxBytes=MAX_LOG_BYTES,
            backupCount=LOG_BACKUPS,
            encoding="utf-8",
        )
    except (OSError, ValueError) as error:
        # A read-only or broken log folder (or a path the system refuses, such as one with a NUL
        # from the variable) must not turn a logged error into a crash of the window; stderr is
        # the one place left where the errors can still be seen.
        print(f"error log file unavailable, logging to stderr --> {error}", file=sys.stderr)
        handler = logging.StreamHandler(sys.stderr)
    handler.setFormatter(logging.Formatter(LOG_FORMAT))
    return handler

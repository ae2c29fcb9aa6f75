"""The rotating error-log file of dudizirivo."""

import functools
import logging

LOG_FILE_NAME = "errors.log"
LOG_FORMAT = "%(asctime)s %(levelname)s %(name)s: %(message)s"


@functools.cache
def error_logger():
    """The program's error logger, given its handler on first use only."""
    # Imported here: the folders module brings logging.handlers and platformdirs (over 1 MB
    # resident), which a window that logs no error never needs.
    from dudizirivo.files.folders import APP_NAME
    from dudizirivo.files.logs import rotating_log_handler

    logger = logging.getLogger(f"{APP_NAME}.errors")
    # The errors have a file of their own; a console handler that the host may give the root
    # logger must not repeat them.
    logger.propagate = False
    logger.addHandler(rotating_log_handler(LOG_FILE_NAME, LOG_FORMAT))
    return logger

"""Why a job could not be rendered, sorted into the kinds the shop is told about."""

import errno
import os

from .job_fields import DateNotOnCalendar
from .records import BAD_DATE, DISK_FULL, FOLDER_UNCREATABLE, NO_FONT, OTHER_FAILURE, Failure

# How the renderer says that no installed font has the receipt's Chinese characters.
NO_FONT_TEXT = "no installed font can show"
_DISK_FULL_TEXT = os.strerror(errno.ENOSPC)


class FolderUncreatable(Exception):
    """The receipt's output folder cannot be made."""

    def __init__(self, folder, error: OSError):
        super().__init__(f"the output folder {folder} cannot be made ({error.strerror or error})")
        self.folder = folder


def failure_of(error: BaseException) -> Failure:
    if _is_disk_full(error):
        return Failure(DISK_FULL, str(error))
    if isinstance(error, DateNotOnCalendar):
        return Failure(BAD_DATE, error.date_text)
    if isinstance(error, FolderUncreatable):
        return Failure(FOLDER_UNCREATABLE, str(error.folder))
    if NO_FONT_TEXT in str(error):
        return Failure(NO_FONT, str(error))
    return Failure(OTHER_FAILURE, f"{type(error).__name__}: {error}")


def _is_disk_full(error: BaseException | None) -> bool:
    while error is not None:
        if getattr(error, "errno", None) == errno.ENOSPC or _DISK_FULL_TEXT in str(error):
            return True
        error = error.__cause__
    return False

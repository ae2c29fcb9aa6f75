"""Why a job could not be rendered, sorted into the kinds the shop is told about, by the error's type
and errno: the renderer raises OSError for a file it cannot write and NoFontForText for a receipt no
installed font can show."""

import sys

from ..files.disk_room import is_out_of_room
from ..receipts.rendering import BUILT_RENDERER
from .job_fields import DateNotOnCalendar
from .records import BAD_DATE, DISK_FULL, FOLDER_UNCREATABLE, NO_FONT, OTHER_FAILURE, Failure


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
    if _is_no_font(error):
        return Failure(NO_FONT, str(error))
    return Failure(OTHER_FAILURE, f"{type(error).__name__}: {error}")


def _is_disk_full(error: BaseException | None) -> bool:
    while error is not None:
        if isinstance(error, OSError) and is_out_of_room(error):
            return True
        error = error.__cause__
    return False


def _is_no_font(error: BaseException) -> bool:
    # Looked up, not imported: only a loaded renderer raises it, and a process that never renders
    # (or whose renderer cannot load) does not load it for this.
    renderer = sys.modules.get(BUILT_RENDERER)
    return renderer is not None and isinstance(error, renderer.NoFontForText)

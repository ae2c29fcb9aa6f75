"""Opens a file in the viewer the user chose for its kind (the default PDF viewer for a receipt)."""

import logging
import os
import subprocess
import sys
import threading
from collections.abc import Callable
from pathlib import Path

logger = logging.getLogger(__name__)

NO_FILE_MESSAGE = "找不到要開啟的檔案：{path}"
NO_OPENER_MESSAGE = "找不到開啟檔案的程式 {program}，請安裝後再試一次。"
NO_VIEWER_MESSAGE = "無法開啟 {path}：請先安裝 PDF 閱讀程式，並設為開啟這種檔案的預設程式。"


class OpenError(Exception):
    """A file could not be opened; the message says why and what to do, in the shop's words."""


def open_in_viewer(path: Path | str, *, on_failure: Callable[[str], None] | None = None) -> None:
    """Starts the default viewer on `path` and returns at once.

    Raises OpenError when the viewer cannot be started. On Linux and macOS the opener may only
    find out later that no viewer is set for the file; `on_failure` then gets the message (from
    a watcher thread, so a window must hand it to its own thread)."""
    path = Path(path)
    if not path.is_file():
        raise OpenError(NO_FILE_MESSAGE.format(path=path))
    if sys.platform == "win32":
        _open_on_windows(path)
        return
    program = "open" if sys.platform == "darwin" else "xdg-open"
    try:
        # The file is the opener's only argument and no shell sees it; a session of its own keeps
        # the viewer alive when our window closes.
        process = subprocess.Popen([program, os.fspath(path)], start_new_session=True, stdin=subprocess.DEVNULL)
    except OSError as error:
        raise OpenError(NO_OPENER_MESSAGE.format(program=program)) from error
    # xdg-open waits for the viewer itself when no desktop environment runs, so its exit status
    # is only read in the background.
    threading.Thread(target=_watch, args=(process, path, on_failure), daemon=True).start()


def _open_on_windows(path: Path) -> None:
    try:
        os.startfile(path)  # type: ignore[attr-defined]  # Windows only
    except OSError as error:
        raise OpenError(NO_VIEWER_MESSAGE.format(path=path)) from error


def _watch(process: subprocess.Popen, path: Path, on_failure: Callable[[str], None] | None) -> None:
    status = process.wait()
    if status == 0:
        return
    logger.warning("opening %s failed: %s exited with status %s", path, process.args[0], status)
    if on_failure is not None:
        on_failure(NO_VIEWER_MESSAGE.format(path=path))

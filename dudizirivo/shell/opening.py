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
# How long `open_and_wait` waits for the opener's report. xdg-open without a desktop environment
# runs the viewer itself and returns only when it is closed, so one still running then has opened
# the file.
OPENER_REPORT_S = 10.0


class OpenError(Exception):
    """A file could not be opened; the message says why and what to do, in the shop's words."""


def open_in_viewer(path: Path | str, *, on_failure: Callable[[str], None] | None = None) -> None:
    """Starts the default viewer on `path` and returns at once.

    Raises OpenError when the viewer cannot be started. On Linux and macOS the opener may only
    find out later that no viewer is set for the file; `on_failure` then gets the message (from
    a watcher thread, so a window must hand it to its own thread)."""
    path = Path(path)
    process = _start(path)
    if process is not None:
        _watch_in_background(process, path, on_failure)


def open_and_wait(path: Path | str, *, report_s: float = OPENER_REPORT_S) -> None:
    """Starts the default viewer on `path` and waits up to `report_s` seconds for the opener's
    report, for callers that have no later moment to tell a failure (the command line).

    Raises OpenError when the viewer cannot be started or the opener fails within that time; an
    opener still running then counts as having opened the file."""
    path = Path(path)
    process = _start(path)
    if process is None:
        return
    try:
        status = process.wait(timeout=report_s)
    except subprocess.TimeoutExpired:
        logger.info("%s still runs after %s s; %s counts as opened", process.args[0], report_s, path)
        _watch_in_background(process, path, None)
        return
    if status != 0:
        raise OpenError(_failed(process, path, status))


def _start(path: Path) -> subprocess.Popen | None:
    """The running opener; None on Windows, where the shell opens the file and reports at once."""
    if not path.is_file():
        raise OpenError(NO_FILE_MESSAGE.format(path=path))
    if sys.platform == "win32":
        _open_on_windows(path)
        return None
    program = "open" if sys.platform == "darwin" else "xdg-open"
    try:
        # The file is the opener's only argument and no shell sees it; a session of its own keeps
        # the viewer alive when our window closes.
        return subprocess.Popen([program, os.fspath(path)], start_new_session=True, stdin=subprocess.DEVNULL)
    except OSError as error:
        raise OpenError(NO_OPENER_MESSAGE.format(program=program)) from error


def _open_on_windows(path: Path) -> None:
    try:
        os.startfile(path)  # type: ignore[attr-defined]  # Windows only
    except OSError as error:
        raise OpenError(NO_VIEWER_MESSAGE.format(path=path)) from error


def _watch_in_background(process: subprocess.Popen, path: Path, on_failure: Callable[[str], None] | None) -> None:
    # xdg-open waits for the viewer itself when no desktop environment runs, so its exit status
    # is only read in the background.
    threading.Thread(target=_watch, args=(process, path, on_failure), daemon=True).start()


def _watch(process: subprocess.Popen, path: Path, on_failure: Callable[[str], None] | None) -> None:
    status = process.wait()
    if status != 0:
        message = _failed(process, path, status)
        if on_failure is not None:
            on_failure(message)


def _failed(process: subprocess.Popen, path: Path, status: int) -> str:
    """Logs the opener's failure; the message for the shop."""
    logger.warning("opening %s failed: %s exited with status %s", path, process.args[0], status)
    return NO_VIEWER_MESSAGE.format(path=path)

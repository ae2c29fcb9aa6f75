"""Sends a PDF to the default printer: CUPS (`lp`) on Linux and macOS, the shell's print verb on
Windows."""

import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

PRINT_TIMEOUT_S = 30

NO_FILE_MESSAGE = "找不到要列印的檔案：{path}"
NO_LP_MESSAGE = "找不到列印程式 lp，請先安裝 CUPS 列印服務（例如 sudo apt install cups）。"
NO_SCHEDULER_MESSAGE = "列印服務（CUPS）沒有在執行，請啟動列印服務或重新開機後再試一次。"
NO_DEFAULT_PRINTER_MESSAGE = "找不到預設印表機，請先在系統設定中設定預設印表機。"
NO_ANSWER_MESSAGE = "列印服務沒有回應，請檢查印表機與列印服務後再試一次。"
PRINT_FAILED_MESSAGE = "列印失敗，請檢查印表機後再試一次。"
WINDOWS_PRINT_FAILED_MESSAGE = "無法列印：請先安裝 PDF 閱讀程式並設定預設印表機。"

# lp's messages are read in the C locale; the shop sees our sentence with lp's own words after it.
_C_LOCALE = {"LC_ALL": "C", "LANG": "C"}
_REQUEST_ID = re.compile(r"request id is (\S+)")
_NO_DEFAULT = "No default destination"
_SCHEDULER_DOWN = "scheduler is not running"


class PrintError(Exception):
    """A file could not be sent to the printer; the message says why and what to do."""


def print_pdf(path: Path | str) -> str:
    """Queues `path` on the default printer and returns the print job's id ("" on Windows, whose
    print verb hands the file to the viewer and gives no id). Raises PrintError."""
    path = Path(path)
    if not path.is_file():
        raise PrintError(NO_FILE_MESSAGE.format(path=path))
    if sys.platform == "win32":
        return _print_on_windows(path)
    return _print_with_cups(path)


def _print_on_windows(path: Path) -> str:
    try:
        os.startfile(path, "print")  # type: ignore[attr-defined]  # Windows only
    except OSError as error:
        raise PrintError(_with_detail(WINDOWS_PRINT_FAILED_MESSAGE, str(error))) from error
    return ""


def _print_with_cups(path: Path) -> str:
    lp = shutil.which("lp")
    if lp is None:
        raise PrintError(NO_LP_MESSAGE)
    # "--" ends the options, so no file name is ever read as one.
    finished = _run([lp, "--", os.fspath(path)])
    if finished.returncode == 0:
        found = _REQUEST_ID.search(finished.stdout)
        return found.group(1) if found else ""
    detail = finished.stderr.strip()
    if not _scheduler_running():
        raise PrintError(_with_detail(NO_SCHEDULER_MESSAGE, detail))
    if _NO_DEFAULT in detail:
        raise PrintError(_with_detail(NO_DEFAULT_PRINTER_MESSAGE, detail))
    raise PrintError(_with_detail(PRINT_FAILED_MESSAGE, detail))


def _scheduler_running() -> bool:
    lpstat = shutil.which("lpstat")
    if lpstat is None:
        # Without lpstat the scheduler cannot be asked; lp's own words then tell the rest.
        return True
    return _SCHEDULER_DOWN not in _run([lpstat, "-r"]).stdout


def _run(command: list[str]) -> subprocess.CompletedProcess:
    try:
        return subprocess.run(
            command,
            env=os.environ | _C_LOCALE,
            stdin=subprocess.DEVNULL,
            capture_output=True,
            text=True,
            timeout=PRINT_TIMEOUT_S,
        )
    except subprocess.TimeoutExpired as error:
        raise PrintError(NO_ANSWER_MESSAGE) from error
    except OSError as error:
        raise PrintError(_with_detail(NO_LP_MESSAGE, str(error))) from error


def _with_detail(message: str, detail: str) -> str:
    return f"{message}\n（{detail}）" if detail else message

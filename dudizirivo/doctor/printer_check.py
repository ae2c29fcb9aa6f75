"""The default printer that 列印 sends receipts to: CUPS's default destination (`lpstat -d`) on Linux
and macOS, the system's default printer on Windows. The shop is told in the words printing uses."""

import os
import re
import shutil
import subprocess
import sys

from ..shell.printing import NO_ANSWER_MESSAGE, NO_DEFAULT_PRINTER_MESSAGE, NO_LP_MESSAGE, NO_SCHEDULER_MESSAGE
from .findings import Finding, by_platform, missing, present

PRINTER_TITLE = "預設印表機"
ASK_TIMEOUT_S = 5
# lpstat's answers are read in the C locale.
C_LOCALE = {"LC_ALL": "C", "LANG": "C"}
DEFAULT_DESTINATION = re.compile(r"^system default destination: (\S+)", re.MULTILINE)
SCHEDULER_DOWN = "scheduler is not running"
# GetDefaultPrinterW's error when no printer is the default.
ERROR_FILE_NOT_FOUND = 2

WHERE_TO_SET_IT = by_platform(
    windows="（在「設定 → 藍牙與裝置 → 印表機與掃描器」關閉「讓 Windows 管理我的預設印表機」，再把印表機設為預設。）",
    macos="（在「系統設定 → 印表機與掃描器」的「預設印表機」選一台。）",
    linux="（例如在桌面的印表機設定裡設為預設，或執行 lpoptions -d 印表機名稱。）",
)


class NoAnswer(Exception):
    pass


def check_printer() -> Finding:
    if sys.platform == "win32":
        return _windows_default_printer()
    return _cups_default_printer()


def _cups_default_printer() -> Finding:
    lpstat = shutil.which("lpstat")
    if lpstat is None:
        return missing(NO_LP_MESSAGE)
    try:
        found = DEFAULT_DESTINATION.search(_ask(lpstat, "-d"))
        if found:
            return present(f"{found.group(1)}。")
        if SCHEDULER_DOWN in _ask(lpstat, "-r"):
            return missing(NO_SCHEDULER_MESSAGE)
    except NoAnswer:
        return missing(NO_ANSWER_MESSAGE)
    return missing(NO_DEFAULT_PRINTER_MESSAGE, WHERE_TO_SET_IT)


def _ask(lpstat: str, option: str) -> str:
    try:
        return subprocess.run(
            [lpstat, option],
            env=os.environ | C_LOCALE,
            stdin=subprocess.DEVNULL,
            capture_output=True,
            text=True,
            errors="replace",
            timeout=ASK_TIMEOUT_S,
        ).stdout
    except (subprocess.TimeoutExpired, OSError) as error:
        raise NoAnswer from error


def _windows_default_printer() -> Finding:
    import ctypes
    from ctypes import wintypes

    winspool = ctypes.WinDLL("winspool.drv", use_last_error=True)  # type: ignore[attr-defined]  # Windows only
    size = wintypes.DWORD(0)
    # The first call gives the length of the name, the second the name.
    winspool.GetDefaultPrinterW(None, ctypes.byref(size))
    if ctypes.get_last_error() == ERROR_FILE_NOT_FOUND or size.value == 0:
        return missing(NO_DEFAULT_PRINTER_MESSAGE, WHERE_TO_SET_IT)
    name = ctypes.create_unicode_buffer(size.value)
    if not winspool.GetDefaultPrinterW(name, ctypes.byref(size)):
        reason = ctypes.FormatError(ctypes.get_last_error())  # type: ignore[attr-defined]  # Windows only
        return missing(f"{NO_DEFAULT_PRINTER_MESSAGE}（{reason}）", WHERE_TO_SET_IT)
    return present(f"{name.value}。")

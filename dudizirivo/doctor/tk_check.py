"""Tk, which draws every window: importable, and able to open a window when there is a screen. The
window is opened in a child process, so that a screen that never answers cannot stall the check."""

import os
import subprocess
import sys

from .findings import Finding, by_platform, missing, present

TK_TITLE = "視窗元件（Tk）"
START_TIMEOUT_S = 10
TRY_A_WINDOW = "import tkinter; tkinter.Tk().destroy()"

INSTALL_TK = by_platform(
    windows="請重新執行 Python 安裝程式，選「Modify」並勾選「tcl/tk and IDLE」。",
    macos="請改用 python.org 的 Python（內含 Tk），或執行 brew install python-tk。",
    linux="請安裝 Tk：sudo apt install python3-tk",
)
WINDOW_FIX = by_platform(
    windows=INSTALL_TK,
    macos=INSTALL_TK,
    linux="請在桌面裡開啟的終端機執行（確認 DISPLAY 指向這個桌面）；仍然不行時，請重新安裝 Tk："
    "sudo apt install --reinstall python3-tk",
)


def check_tk() -> Finding:
    try:
        import tkinter
    except ImportError as error:
        return missing(f"Python 沒有 Tk（{error}），視窗無法開啟。", INSTALL_TK)
    version = f"Tk {tkinter.TkVersion}"
    if not _has_screen():
        return present(f"{version}；目前沒有畫面（DISPLAY 沒有設定），沒有試開視窗。")
    try:
        tried = subprocess.run(
            [sys.executable, "-c", TRY_A_WINDOW],
            stdin=subprocess.DEVNULL,
            capture_output=True,
            text=True,
            errors="replace",
            timeout=START_TIMEOUT_S,
        )
    except subprocess.TimeoutExpired:
        return missing(f"{version} 在 {START_TIMEOUT_S} 秒內沒有開出視窗。", WINDOW_FIX)
    except OSError as error:
        return missing(f"無法試開視窗（{error}）。", WINDOW_FIX)
    if tried.returncode != 0:
        lines = tried.stderr.strip().splitlines() or [f"exit status {tried.returncode}"]
        return missing(f"{version} 無法開啟視窗（{lines[-1]}）。", WINDOW_FIX)
    return present(f"{version}，可以開啟視窗。")


def _has_screen() -> bool:
    """Windows and macOS always draw on the desktop; elsewhere Tk draws on the X display."""
    if sys.platform in ("win32", "darwin"):
        return True
    return bool(os.environ.get("DISPLAY"))

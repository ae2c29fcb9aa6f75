"""Real X input for a running program's window: what a user's mouse and keyboard do, sent with
xdotool; and the close button, sent as a window manager sends it.

X only (Xvfb in the tests; the set-up installs xdotool and libX11).
"""

from __future__ import annotations

import ctypes
import ctypes.util
import os
import subprocess
import time

COMMAND_TIMEOUT_S = 60
SIZE_POLL_S = 0.05
TYPING_DELAY_MS = 12
# For each character beyond the keyboard map xdotool binds a spare key and binds it back right
# after; on a busy machine the window may read the key only after that and lose the character.
SLOW_TYPING_DELAY_MS = 120

# xdotool reads the text it types in the locale's encoding.
_UTF8_LOCALE = {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}


def xdotool(*args) -> str:
    finished = subprocess.run(
        ["xdotool", *map(str, args)],
        env=os.environ | _UTF8_LOCALE,
        capture_output=True,
        text=True,
        check=True,
        timeout=COMMAND_TIMEOUT_S,
    )
    return finished.stdout


def wait_for_window(title: str, timeout: float = COMMAND_TIMEOUT_S) -> int:
    """Id of the visible window named exactly `title`, waiting until it is mapped."""
    return wait_for_window_matching(f"^{title}$", timeout)


def wait_for_window_matching(pattern: str, timeout: float = COMMAND_TIMEOUT_S) -> int:
    """Id of the visible window whose name matches the regular expression `pattern`. xdotool reads
    names as Xlib gives them, which for Chinese is not UTF-8: match an ASCII part of them."""
    try:
        found = subprocess.run(
            ["xdotool", "search", "--sync", "--onlyvisible", "--name", pattern],
            capture_output=True,
            text=True,
            check=True,
            timeout=timeout,
        )
    except subprocess.TimeoutExpired as error:
        raise TimeoutError(f"no window matching {pattern!r} appeared within {timeout} s") from error
    return int(found.stdout.split()[0])


def window_size(window: int) -> tuple[int, int]:
    shell = dict(line.split("=", 1) for line in xdotool("getwindowgeometry", "--shell", window).split())
    return int(shell["WIDTH"]), int(shell["HEIGHT"])


def wait_for_size(window: int, expected: tuple[int, int], timeout: float) -> tuple[int, int]:
    """Waits until `window` has the `expected` size (a window may map before its layout settles);
    returns the size it has when that happens or `timeout` seconds pass."""
    deadline = time.monotonic() + timeout
    size = window_size(window)
    while size != expected and time.monotonic() < deadline:
        time.sleep(SIZE_POLL_S)
        size = window_size(window)
    return size


def move_to(window: int, x: int, y: int) -> None:
    """Puts the pointer at (x, y) inside `window`."""
    xdotool("mousemove", "--sync", "--window", window, x, y)


def click() -> None:
    """Presses and releases the left button where the pointer is."""
    xdotool("click", "1")


def start_click() -> subprocess.Popen:
    """Starts a left click where the pointer is and returns at once, for timing what the click
    sets off while xdotool still runs (it lingers for a while after the release)."""
    return subprocess.Popen(["xdotool", "click", "1"], env=os.environ | _UTF8_LOCALE)


def click_on_screen(x: int, y: int) -> None:
    """Moves the pointer to (x, y) of the screen and clicks there."""
    xdotool("mousemove", "--sync", x, y)
    click()


def click_at(window: int, x: int, y: int) -> None:
    move_to(window, x, y)
    click()


def type_text(text: str, delay_ms: int = TYPING_DELAY_MS) -> None:
    """Types `text` (any Unicode) into the window under the pointer, key by key."""
    xdotool("type", "--delay", delay_ms, text)


def close_window(window: int) -> None:
    """Asks `window` to close, as its close button does: a WM_DELETE_WINDOW message.

    Not `xdotool windowclose`, which destroys the window under the program's feet (Tk then dies of
    an X error), and not a key such as Alt+F4, which needs a window manager that Xvfb lacks.
    """
    x11 = _libx11()
    if x11 is None:
        raise RuntimeError("libX11 is not installed; scripts/setup.sh installs it")
    display = x11.XOpenDisplay(None)
    if not display:
        raise RuntimeError(f"cannot open the X display {os.environ.get('DISPLAY')!r}")
    try:
        event = _XEvent()
        event.client.type = _CLIENT_MESSAGE
        event.client.window = window
        event.client.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", False)
        event.client.format = 32
        event.client.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", False)
        if not x11.XSendEvent(display, window, False, _NO_EVENT_MASK, ctypes.byref(event)):
            raise RuntimeError(f"could not send the close message to window {window}")
        x11.XFlush(display)
    finally:
        x11.XCloseDisplay(display)


_CLIENT_MESSAGE = 33
_NO_EVENT_MASK = 0


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class _XEvent(ctypes.Union):
    # Xlib's XEvent is padded to 24 longs; XSendEvent copies that much.
    _fields_ = [("client", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def _libx11():
    path = ctypes.util.find_library("X11")
    if path is None:
        return None
    x11 = ctypes.CDLL(path)
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(_XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x11

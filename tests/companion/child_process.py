"""Run a test body in a fresh spawned process, with or without its own customtkinter root.

customtkinter supports one main window per process, and the error log keeps one handler per
process, so every case that needs either gets a clean process.
"""

import os

import pytest

from tests.support.window_process import run_in_window_process


def run_in_window(body, *args):
    """body(root, *args) in a child with a dark CTk root; a Tk callback error fails the test."""
    if not os.environ.get("DISPLAY"):
        pytest.skip("window tests need an X display (DISPLAY is unset); run pytest under xvfb-run")
    return run_in_window_process(_with_dark_root, body, *args)


def run_in_child(body, *args):
    """body(*args) in a child process without a window."""
    return run_in_window_process(body, *args)


def _with_dark_root(body, *args):
    import customtkinter

    customtkinter.set_appearance_mode("dark")
    root = customtkinter.CTk()
    root.update()
    result = body(root, *args)
    # Lets callbacks the body set off run, so their errors are reported too.
    root.update()
    return result

"""Run window scenarios in their own process.

customtkinter supports one main window per process, so every scenario that
makes a window runs in a fresh spawned child. The child reports the scenario's
result, or its traceback, through a pipe; an error raised inside a Tk callback
(which Tk would only print) fails the scenario too.
"""

from __future__ import annotations

import multiprocessing
import os
import traceback

import pytest

SCENARIO_TIMEOUT_S = 90


def needs_display():
    return pytest.mark.skipif(not os.environ.get("DISPLAY"), reason="needs an X display (run the tests under xvfb-run)")


def run_in_window_process(target, *args, timeout: float = SCENARIO_TIMEOUT_S):
    """Calls ``target(*args)`` in a fresh process and returns its result."""
    context = multiprocessing.get_context("spawn")
    receiver, sender = context.Pipe(duplex=False)
    process = context.Process(target=_child_main, args=(sender, target, args), daemon=True)
    process.start()
    sender.close()
    try:
        if not receiver.poll(timeout):
            pytest.fail(f"window scenario {target.__name__} did not finish within {timeout} s")
        status, payload = receiver.recv()
    except EOFError:
        process.join(5)
        pytest.fail(f"window scenario {target.__name__} died with exit code {process.exitcode}")
    finally:
        process.join(10)
        if process.is_alive():
            process.kill()
    if status != "ok":
        pytest.fail(f"window scenario {target.__name__} failed:\n{payload}", pytrace=False)
    return payload


def _child_main(sender, target, args):
    import tkinter

    callback_errors: list[str] = []

    def report_callback_exception(_root, exc_type, exc_value, exc_tb):
        callback_errors.append("".join(traceback.format_exception(exc_type, exc_value, exc_tb)))

    tkinter.Tk.report_callback_exception = report_callback_exception
    try:
        result = target(*args)
    except BaseException:  # the parent must hear about every kind of failure
        sender.send(("error", traceback.format_exc()))
        return
    if callback_errors:
        sender.send(("error", "Tk callback error:\n" + "\n".join(callback_errors)))
    else:
        sender.send(("ok", result))

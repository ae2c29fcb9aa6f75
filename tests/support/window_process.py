"""Run window scenarios in their own process.

customtkinter supports one main window per process, so every scenario that
makes a window runs in a fresh spawned child. The child reports the scenario's
result, or its traceback, through a pipe; an error raised inside a Tk callback
(which Tk would only print) fails the scenario too.
"""

from __future__ import annotations

import multiprocessing
import traceback

import pytest

SCENARIO_TIMEOUT_S = 90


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


def run_in_window(body, *args):
    """body(root, *args) in a fresh process with a dark CTk root of its own."""
    return run_in_window_process(_with_dark_root, body, *args)


def run_in_child(body, *args):
    """body(*args) in a fresh process without a window (for state kept once per process)."""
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

"""Run a test body in a fresh spawned process, with or without its own customtkinter root.

customtkinter supports one main window per process, and the error log keeps one handler per
process, so every case that needs either gets a clean process.
"""

import multiprocessing
import os
import traceback

import pytest

CHILD_TIMEOUT_SECONDS = 60


def run_in_window(body, *args):
    """body(root, *args) in a child with a dark CTk root; a Tk callback error fails the test."""
    if not os.environ.get("DISPLAY"):
        pytest.skip("window tests need an X display (DISPLAY is unset); run pytest under xvfb-run")
    return _run(_window_child, body, args)


def run_in_child(body, *args):
    """body(*args) in a child process without a window."""
    return _run(_plain_child, body, args)


def _run(child_main, body, args):
    context = multiprocessing.get_context("spawn")
    receiver, sender = context.Pipe(duplex=False)
    process = context.Process(target=child_main, args=(sender, body, args))
    process.start()
    sender.close()
    try:
        if not receiver.poll(CHILD_TIMEOUT_SECONDS):
            pytest.fail(f"child process gave no result within {CHILD_TIMEOUT_SECONDS} s")
        outcome, payload = receiver.recv()
    except EOFError:
        pytest.fail(f"child process died without a result (exit code {process.exitcode})")
    finally:
        process.join(CHILD_TIMEOUT_SECONDS)
        if process.is_alive():
            process.kill()
            process.join()
    if outcome == "error":
        pytest.fail(payload, pytrace=False)
    return payload


def _plain_child(sender, body, args):
    try:
        sender.send(("ok", body(*args)))
    except BaseException:
        sender.send(("error", traceback.format_exc()))


def _window_child(sender, body, args):
    import customtkinter

    callback_errors = []
    try:
        customtkinter.set_appearance_mode("dark")
        root = customtkinter.CTk()
        root.report_callback_exception = lambda kind, error, trace: callback_errors.append(
            "".join(traceback.format_exception(kind, error, trace))
        )
        root.update()
        result = body(root, *args)
        root.update()
        if callback_errors:
            sender.send(("error", "Tk callback raised:\n" + "\n".join(callback_errors)))
        else:
            sender.send(("ok", result))
    except BaseException:
        sender.send(("error", traceback.format_exc()))

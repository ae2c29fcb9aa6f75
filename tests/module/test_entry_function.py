"""``GUI``: arguments, the run, the end signals, the stand-alone run."""

import os
import runpy
import tempfile

import pytest

from tests.support.display import needs_display
from tests.support.host_doubles import recording_mappings
from tests.support.main_window import run_gui
from tests.support.window_process import run_in_window_process

pytestmark = needs_display

END_SIGNALS = [
    ("queue", "end", "put", None),
    ("event", "end", "set", None),
    ("queue", "get_receipt", "put", None),
]


def _bad_calls():
    import tkinter

    from model import GUI as gui_module

    outcomes = {}
    calls = {
        "no arguments": ((), {}),
        "one argument": (({},), {}),
        "three arguments": (({}, {}, {}), {}),
        "unknown keyword": (({},), {"events": {}}),
        "keyword twice": (({},), {"Queue_All_variable": {}}),
    }
    for label, (args, kwargs) in calls.items():
        try:
            gui_module.GUI(*args, **kwargs)
            outcomes[label] = "returned"
        except TypeError:
            outcomes[label] = "TypeError"
    outcomes["root created"] = tkinter._default_root is not None
    return outcomes


def test_wrong_argument_count_is_a_type_error_before_any_window():
    outcomes = run_in_window_process(_bad_calls)
    assert outcomes.pop("root created") is False
    assert set(outcomes.values()) == {"TypeError"}, outcomes


def _hosted_run(by_keyword):
    log = []
    queues, events = recording_mappings(log)

    def close(app):
        log.append(("window", "closing"))
        app.destroy()

    if by_keyword:
        import customtkinter

        from model import GUI as gui_module

        real = customtkinter.CTk.mainloop
        customtkinter.CTk.mainloop = lambda app: (app.after_idle(close, app), real(app))
        try:
            result = gui_module.GUI(Event_All_variable=events, Queue_All_variable=queues)
        finally:
            customtkinter.CTk.mainloop = real
    else:
        result, _ = run_gui(queues, events, close)
    return result, log


@pytest.mark.parametrize("by_keyword", [False, True], ids=["positional", "keywords"])
def test_closing_a_hosted_window_sends_the_three_end_signals_in_order(by_keyword):
    result, log = run_in_window_process(_hosted_run, by_keyword)
    assert result is None
    assert log == [("window", "closing")] + END_SIGNALS


def _stand_alone_run():
    import customtkinter

    real = customtkinter.CTk.mainloop
    shown = []

    def mainloop(app):
        shown.append(app.title())
        app.after_idle(app.destroy)
        real(app)

    customtkinter.CTk.mainloop = mainloop
    # Any end signal sent to the placeholder "X" would raise here.
    runpy.run_module("model", run_name="__main__")
    return shown


def test_stand_alone_run_opens_the_window_and_sends_nothing():
    assert run_in_window_process(_stand_alone_run) == ["dudizirivo"]


def _icon_from_elsewhere():
    import customtkinter
    from PIL import Image

    os.chdir(tempfile.mkdtemp())
    icons = []
    real_iconphoto, real_open = customtkinter.CTk.iconphoto, Image.open
    icon_files = []

    def open_image(file, *args, **kwargs):
        if str(file).endswith(".ico"):
            icon_files.append(file)
        return real_open(file, *args, **kwargs)

    def iconphoto(app, default, *images):
        icons.append(icon_files[-len(images) :])
        return real_iconphoto(app, default, *images)

    Image.open = open_image
    customtkinter.CTk.iconphoto = iconphoto
    queues, events = recording_mappings([])
    _, printed = run_gui(queues, events, lambda app: app.destroy())
    return icons, printed


def test_icon_is_found_beside_the_module_whatever_the_working_directory():
    from model import GUI as gui_module

    icons, printed = run_in_window_process(_icon_from_elsewhere)
    folder = os.path.dirname(os.path.abspath(gui_module.__file__))
    # X11 takes no .ico: the icon is the .ico's image, decoded for iconphoto.
    assert icons == [[os.path.join(folder, "格式範本", "logo.ico")]]
    assert printed == ""


def _events_after_the_loop_left_without_destroy(how):
    import time

    import customtkinter

    from model import GUI as gui_module

    log = []
    queues, events = recording_mappings(log)
    real = customtkinter.CTk.mainloop
    apps = []

    def mainloop(app, *args, **kwargs):
        apps.append(app)
        app.after(100, app.quit)
        real(app, *args, **kwargs)
        if how == "interrupt":
            raise KeyboardInterrupt  # as Ctrl+C leaves the loop, with the window still there

    customtkinter.CTk.mainloop = mainloop
    try:
        gui_module.GUI(queues, events)
        outcome = "returned"
    except KeyboardInterrupt:
        outcome = "interrupted"
    finally:
        customtkinter.CTk.mainloop = real
    (app,) = apps
    signals_sent = list(log)
    # Tk events of the window that is still there: the refresh comes due, then a press.
    end = time.monotonic() + 1.2
    while time.monotonic() < end:
        app.update()
        time.sleep(0.01)
    for widget in _widgets(app):
        if isinstance(widget, customtkinter.CTkButton) and widget.cget("text") == "輸出單據":
            widget.invoke()
    app.update()
    app.destroy()
    return outcome, signals_sent, log[len(signals_sent) :]


def _widgets(widget):
    for child in widget.winfo_children():
        yield child
        yield from _widgets(child)


@pytest.mark.parametrize(
    "how, outcome, signals",
    [("quit", "returned", END_SIGNALS), ("interrupt", "interrupted", [])],
    ids=["app.quit() in a callback", "Ctrl+C in the loop"],
)
def test_tk_events_after_the_loop_left_without_destroy_do_nothing(how, outcome, signals):
    result = run_in_window_process(_events_after_the_loop_left_without_destroy, how)
    assert result == (outcome, signals, []), "no job, no signal and no crash once GUI has left"

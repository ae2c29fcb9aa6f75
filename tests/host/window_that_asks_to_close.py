"""The real window, named in DUDIZIRIVO_WINDOW, with the host process sent a close signal at a
named moment of the window's life. The signal goes to this very process, so its Python handler
runs right at that moment."""

import os
import signal

from dudizirivo.channels import send_end_signals

from .jobs import make_job

SIGNAL_VARIABLE = "CLOSE_SIGNAL"
MOMENT_VARIABLE = "CLOSE_MOMENT"
OUTPUT_VARIABLE = "CLOSE_TEST_OUTPUT"

BEFORE_THE_WINDOW_LOADS = "before the window module loads"
AS_THE_MAIN_WINDOW_IS_MADE = "as the main window is made, before its widgets"
IN_THE_EVENT_LOOP = "in the event loop"
AFTER_THE_WINDOW_CLOSED = "as the window closes, with jobs queued"
MOMENTS = (BEFORE_THE_WINDOW_LOADS, AS_THE_MAIN_WINDOW_IS_MADE, IN_THE_EVENT_LOOP, AFTER_THE_WINDOW_CLOSED)
JOBS_QUEUED = 3


def _send_close_signal():
    os.kill(os.getpid(), signal.Signals[os.environ[SIGNAL_VARIABLE]])


def run(queues, events):
    moment = os.environ[MOMENT_VARIABLE]
    if moment == AFTER_THE_WINDOW_CLOSED:
        for index in range(JOBS_QUEUED):
            queues["get_receipt"].put(make_job(f"客戶{index}", os.environ[OUTPUT_VARIABLE]))
        send_end_signals(queues, events)
        _send_close_signal()
        return
    if moment == BEFORE_THE_WINDOW_LOADS:
        _send_close_signal()
    import customtkinter

    if moment == AS_THE_MAIN_WINDOW_IS_MADE:
        make_window = customtkinter.CTk.__init__

        def made_then_signalled(app, *args, **kwargs):
            make_window(app, *args, **kwargs)
            _send_close_signal()

        customtkinter.CTk.__init__ = made_then_signalled
    elif moment == IN_THE_EVENT_LOOP:
        real_mainloop = customtkinter.CTk.mainloop

        def loop_then_signalled(app, *args, **kwargs):
            app.after_idle(_send_close_signal)
            real_mainloop(app, *args, **kwargs)

        customtkinter.CTk.mainloop = loop_then_signalled
    from model import GUI as gui_module

    gui_module.GUI(queues, events)

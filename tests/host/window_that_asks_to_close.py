"""The real window, named in DUDIZIRIVO_WINDOW, with the host process sent a close signal at a
named moment of the window's life. The signal goes to this very process, so its Python handler
runs right at that moment."""

import multiprocessing
import os
import signal
import time

from dudizirivo.files.folders import log_folder
from dudizirivo.files.logs import WORKER_LOG
from dudizirivo.processes.channels import send_end_signals
from dudizirivo.receipts.receipt_contract import CHANNEL_RECEIPT

from .jobs import make_job

SIGNAL_VARIABLE = "CLOSE_SIGNAL"
MOMENT_VARIABLE = "CLOSE_MOMENT"
OUTPUT_VARIABLE = "CLOSE_TEST_OUTPUT"

BEFORE_THE_WINDOW_LOADS = "before the window module loads"
AS_THE_MAIN_WINDOW_IS_MADE = "as the main window is made, before its widgets"
IN_THE_EVENT_LOOP = "in the event loop"
AFTER_THE_WINDOW_CLOSED = "as the window closes, with jobs queued"
# As a logout or a shutdown sends it: to every process of the session, the receipt worker too.
AFTER_THE_WINDOW_CLOSED_TO_EVERY_PROCESS = "as the window closes, with jobs queued, to the worker too"
WITH_JOBS_QUEUED = (AFTER_THE_WINDOW_CLOSED, AFTER_THE_WINDOW_CLOSED_TO_EVERY_PROCESS)
MOMENTS = (BEFORE_THE_WINDOW_LOADS, AS_THE_MAIN_WINDOW_IS_MADE, IN_THE_EVENT_LOOP, *WITH_JOBS_QUEUED)
JOBS_QUEUED = 3


def _send_close_signal(*, to_the_worker_too=False):
    signal_number = signal.Signals[os.environ[SIGNAL_VARIABLE]]
    if to_the_worker_too:
        _wait_until_the_worker_runs()
        for worker in multiprocessing.active_children():
            os.kill(worker.pid, signal_number)
    os.kill(os.getpid(), signal_number)


def _wait_until_the_worker_runs():
    # A worker still starting up has none of its own signal handling yet; a logout then stops it
    # and the host starts another, which is not what this moment is about.
    worker_log = log_folder() / WORKER_LOG
    while "receipt worker started" not in (worker_log.read_text(encoding="utf-8") if worker_log.exists() else ""):
        time.sleep(0.01)


def run(queues, events):
    moment = os.environ[MOMENT_VARIABLE]
    if moment in WITH_JOBS_QUEUED:
        for index in range(JOBS_QUEUED):
            queues[CHANNEL_RECEIPT].put(make_job(f"客戶{index}", os.environ[OUTPUT_VARIABLE]))
        send_end_signals(queues, events)
        _send_close_signal(to_the_worker_too=moment == AFTER_THE_WINDOW_CLOSED_TO_EVERY_PROCESS)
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

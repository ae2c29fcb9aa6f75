"""Watches the main window's periodic refresh from outside (window process side).

The refresh is the command named "aa" that the window wraps with the module's
``try_except_log`` and hands to its own ``after``. The probe wraps those two and
``CTk.mainloop`` to note when the loop starts, every delay the refresh is armed with, and
when each run (also one outside any timer) starts and how long it takes.
"""

import functools
import time

import customtkinter

REFRESH_NAME = "aa"
POLL_MS = 10
# Ten periods: a refresh that has not run by then has stopped re-arming itself.
RUN_WAIT_S = 5.0


class RefreshProbe:
    def __init__(self):
        self.loop_started = None
        self.armings = []  # (delay in ms, when)
        self.runs = []  # (start, seconds) of each finished run

    def install(self):
        """Call before ``run_gui``, which then wraps this ``mainloop`` in turn."""
        from model import GUI as gui_module

        real_log = gui_module.try_except_log
        real_after, real_mainloop = customtkinter.CTk.after, customtkinter.CTk.mainloop
        probe = self

        def try_except_log(function):
            logged = real_log(function)
            if getattr(function, "__name__", None) != REFRESH_NAME:
                return logged

            @functools.wraps(logged)
            def timed_refresh(*args):
                start = time.monotonic()
                logged(*args)
                probe.runs.append((start, time.monotonic() - start))

            return timed_refresh

        def after(app, ms, func=None, *args):
            if getattr(func, "__name__", None) == REFRESH_NAME:
                probe.armings.append((ms, time.monotonic()))
            return real_after(app, ms, func, *args)

        def mainloop(app, *args, **kwargs):
            probe.loop_started = time.monotonic()
            return real_mainloop(app, *args, **kwargs)

        gui_module.try_except_log = try_except_log
        customtkinter.CTk.after = after
        customtkinter.CTk.mainloop = mainloop
        return self

    def delays_armed_before_the_loop(self):
        return [ms for ms, when in self.armings if self.loop_started is None or when < self.loop_started]

    def first_run_after_the_loop_started(self):
        """Seconds from the loop's start to the first run; negative for a run during construction."""
        return self.runs[0][0] - self.loop_started if self.runs else None

    def after_next_run(self, app, step):
        """Runs ``step`` (see ``run_step``) once a whole refresh has run after this call."""
        runs_before, deadline = len(self.runs), time.monotonic() + RUN_WAIT_S

        def poll():
            if len(self.runs) > runs_before:
                run_step(app, step)
            elif time.monotonic() > deadline:
                run_step(app, _no_refresh)
            else:
                app.after(POLL_MS, poll)

        app.after(POLL_MS, poll)


def run_step(app, step):
    """Calls ``step(app)``; a failing step closes the window, so the scenario ends at once
    and the window process reports the error instead of waiting for its timeout."""
    try:
        step(app)
    except BaseException:
        app.destroy()
        raise


def _no_refresh(_app):
    raise AssertionError(f"the refresh did not run within {RUN_WAIT_S} s")

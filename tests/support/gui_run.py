"""Drive one run of ``GUI`` inside a window process."""

from __future__ import annotations

import contextlib
import io

import customtkinter


def run_gui(queues, events, on_loop, *, as_main_program: bool = False):
    """Calls ``GUI(queues, events)``; once its event loop runs, ``on_loop(app)`` is
    called inside the loop and must end it (for example with ``app.destroy()``).

    Returns what ``GUI`` returned and everything it printed.
    """
    from model import GUI as gui_module

    real_mainloop = customtkinter.CTk.mainloop

    def mainloop(app, *args, **kwargs):
        app.after_idle(on_loop, app)
        real_mainloop(app, *args, **kwargs)

    customtkinter.CTk.mainloop = mainloop
    saved_name = gui_module.__name__
    if as_main_program:
        gui_module.__name__ = "__main__"
    output = io.StringIO()
    try:
        with contextlib.redirect_stdout(output):
            result = gui_module.GUI(queues, events)
    finally:
        gui_module.__name__ = saved_name
        customtkinter.CTk.mainloop = real_mainloop
    return result, output.getvalue()

"""The window the host runs: ``model.GUI.GUI``.

The environment variable DUDIZIRIVO_WINDOW can name a stand-in as "module:function", called like
``GUI(Queue_All_variable, Event_All_variable)``; the tests run the whole host that way without a
window.
"""

import importlib
import os

WINDOW_VARIABLE = "DUDIZIRIVO_WINDOW"


def load_window():
    stand_in = os.environ.get(WINDOW_VARIABLE)
    if not stand_in:
        from model import GUI as gui_module

        return gui_module.GUI
    module_name, _, function_name = stand_in.partition(":")
    return getattr(importlib.import_module(module_name), function_name)

"""The window the host runs: ``model.GUI.GUI``, called as ``GUI(Queue_All_variable,
Event_All_variable)``. DUDIZIRIVO_WINDOW can name a stand-in ("module:function", see stand_ins.py);
the tests run the whole host that way without a window.
"""

from ..stand_ins import stand_in

WINDOW_VARIABLE = "DUDIZIRIVO_WINDOW"
BUILT_WINDOW = "model.GUI:GUI"


def load_window():
    return stand_in(WINDOW_VARIABLE, BUILT_WINDOW)

"""Stand-alone run of the receipt window: ``python -m model``.

An extension module is never ``__main__`` itself, so this launcher gives it the
one signal it reads for a stand-alone run: the module's ``__name__`` becomes
"__main__". The window then gets the placeholders "X" instead of the host's
queues, receipt jobs are only echoed, and closing sends no end signals.
"""

from model import GUI as gui_module

gui_module.__name__ = "__main__"
gui_module.GUI("X", "X")

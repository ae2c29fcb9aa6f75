"""Companion package of dudizirivo: widget helpers, the date calendar, the error log and the words
and look of Tk's own dialogs.

The widget helpers are loaded on first use (PEP 562), so that the error log and its folder can be
used by programs without a window (the receipt command line) without loading customtkinter.
"""

import importlib

_LAZY = {
    "Customtkinter_Model": ".customtkinter_model",
    "Try_Except_Model": ".try_except_model",
    "install_dialog_language": ".dialog_language",
}

__all__ = list(_LAZY)


def __getattr__(name: str):
    if name not in _LAZY:
        raise AttributeError(f"module {__name__!r} has no attribute {name!r}")
    return getattr(importlib.import_module(_LAZY[name], __name__), name)

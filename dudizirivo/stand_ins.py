"""The program's heavy parts (the receipt window, the renderer, the 店家資料 window) can be replaced
by stand-ins named in environment variables, always in one form: "module:function". The tests and
benchmarks run the program that way without a screen or the built modules.

``python -m dudizirivo.stand_ins VARIABLE DEFAULT`` runs the function named (taking no arguments) as
a process of its own and exits with what it returns.
"""

import importlib
import os
import sys
from collections.abc import Callable


def stand_in(variable: str, default: str) -> Callable:
    """The function named in `variable`, or `default` (same form) when it is unset or empty;
    ImportError when its module or the function is missing."""
    named = os.environ.get(variable) or default
    module_name, separator, function_name = named.partition(":")
    if not (module_name and separator and function_name):
        raise ValueError(f'{variable} names {named!r}, not "module:function"')
    module = importlib.import_module(module_name)
    try:
        return getattr(module, function_name)
    except AttributeError as error:
        raise ImportError(f"{module_name} has no {function_name}") from error


if __name__ == "__main__":
    sys.exit(stand_in(*sys.argv[1:3])())

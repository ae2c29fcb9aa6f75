"""Wrapper for window callbacks: an error is logged with its traceback and goes no further."""

import functools

from .error_log import error_logger


class Try_Except_Model:
    """Hands out the error-logging wrapper; all instances share the one error log of the process."""

    def try_except_log(self, function):
        """Return `function` wrapped so that an Exception it raises is logged instead of raised."""

        @functools.wraps(function)
        def logged(*args, **kwargs):
            try:
                return function(*args, **kwargs)
            except Exception:
                # A refresh timer or a button command has nobody above it to handle the error;
                # the log file is where it is kept, and the window stays up.
                error_logger().exception("error in %s", _name_of(function))
                return None

        return logged


def _name_of(function) -> str:
    # Functions made in C++ carry a binding-internal __qualname__; their __name__ is the real one.
    if type(function).__module__ == "builtins":
        return getattr(function, "__name__", repr(function))
    return getattr(function, "__qualname__", repr(function))

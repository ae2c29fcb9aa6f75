"""`python -m tests.register.without_tk ARGS…` runs `dudizirivo ARGS…` in a Python where Tk cannot
be imported, as on a server or a Python built without it."""

import importlib.abc
import runpy
import sys

WINDOW_MODULES = ("tkinter", "_tkinter", "customtkinter")


class RefuseWindowModules(importlib.abc.MetaPathFinder):
    def find_spec(self, name, path=None, target=None):
        if name.split(".")[0] in WINDOW_MODULES:
            raise ModuleNotFoundError(f"No module named {name!r} on this computer", name=name)
        return None


if __name__ == "__main__":
    sys.meta_path.insert(0, RefuseWindowModules())
    runpy.run_module("dudizirivo", run_name="__main__", alter_sys=True)

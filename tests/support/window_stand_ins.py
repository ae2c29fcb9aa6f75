"""Stand-ins a window process puts in place of what the window reaches outside itself: the message
box, the font folders and the refresh's timer."""

import os


def recording_notice(host_log, error_text, kind="showinfo"):
    """Stands in for messagebox.`kind` (showinfo, showwarning)."""
    import tkinter

    def show(title, message, **options):
        host_log.append(("notice", title, kind, message))
        if error_text is not None:
            raise tkinter.TclError(error_text)
        return "ok"

    return show


class FontFolders:
    """Stands in for the module's `os`: every font folder lists `files` (or fails to list);
    everything else is the real `os`."""

    def __init__(self, files, error):
        self._files, self._error = list(files), error
        self.listings = 0

    def __getattr__(self, name):
        return getattr(os, name)

    def walk(self, top, *args, **kwargs):
        yield top, [], self._list()

    def listdir(self, path):
        return self._list()

    def _list(self):
        self.listings += 1
        if self._error is not None:
            raise PermissionError(self._error)
        return list(self._files)


class CapturedRefresh:
    """Catches the refresh handed to the main window's `after`; `run()` is one period."""

    def __init__(self):
        self.aa = None
        self.delays = []

    def wrap(self, real_after):
        def after(app, ms, func=None, *args):
            if getattr(func, "__name__", None) == "aa":
                self.aa = func
                self.delays.append(ms)
                return "refresh-held-by-test"
            return real_after(app, ms, func, *args)

        return after

    def run(self):
        """Runs the refresh once; True when it scheduled its next run."""
        armed = len(self.delays)
        self.aa()
        return len(self.delays) > armed

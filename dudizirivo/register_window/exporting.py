"""匯出: which period (export_period.py), then which file in the save dialog, whose chosen type is
the one written (export_choice.py), then the export in the background."""

import datetime
import tkinter
from tkinter import filedialog

import platformdirs

from ..register.export import export_period
from . import texts
from .day_and_month import month_of
from .dialogs import confirm
from .export_choice import FIRST_TYPE, dialog_options, export_path, needs_asking
from .export_period import ask_period


class Exporting:
    def __init__(self, commands, window):
        self._commands = commands
        self._window = window
        # Kept from one export to the next: the type the shop chose last is offered first.
        self._export_type = tkinter.StringVar(window.root, value=FIRST_TYPE)

    def start(self) -> None:
        window = self._window
        root = window.root
        this_month = month_of(datetime.date.today())
        period = ask_period(root, window.filters.month or this_month, this_month, window.filters.months)
        if period is None:
            return
        chosen = filedialog.asksaveasfilename(
            parent=root,
            title=texts.EXPORT_TITLE,
            filetypes=texts.EXPORT_FILE_TYPES,
            typevariable=self._export_type,
            initialfile=texts.EXPORT_FILE_NAME.format(period=period.text),
            # Where a shop keeps files for its accountant; the dialog lets it go anywhere.
            initialdir=platformdirs.user_documents_dir(),
            **dialog_options(root.tk.call("tk", "windowingsystem")),
        )
        if not chosen:
            return
        path = export_path(chosen, self._export_type.get())
        if needs_asking(chosen, path) and not confirm(
            root,
            texts.OVERWRITE_TITLE,
            texts.OVERWRITE_QUESTION.format(path=path),
            accept_text=texts.YES,
            cancel_text=texts.NO,
        ):
            return
        self._commands.run(
            texts.EXPORTING.format(period=period.text),
            lambda: export_period(window.store, period, path),
            lambda count: window.message.say(texts.EXPORTED.format(period=period.text, count=count, path=path)),
        )

"""還原: a backup chosen in an open dialog is put in place of the register by register/restore.py,
as the command line does it. The window lets go of the register first (an open connection makes
the restore refuse as one in use) and opens it again afterwards, whatever the outcome; an older
backup is asked about with 是 / 否 first."""

import logging
from pathlib import Path
from tkinter import filedialog

import platformdirs

from ..processes.single_instance import is_running
from ..receipts.seller_profile import SellerProfile
from ..register.restore import (
    NEEDS_CONFIRMATION,
    PROGRAM_RUNNING,
    RESTORED,
    UNCHANGED,
    RestoreResult,
    restore_register,
)
from . import texts
from .dialogs import confirm

logger = logging.getLogger(__name__)


class Restoring:
    def __init__(self, commands, window):
        self._commands = commands
        self._window = window

    def start(self) -> None:
        root = self._window.root
        # Said before a backup is chosen: the restore would refuse it anyway.
        if is_running(self._window.folders.instance_lock):
            self._window.message.warn(PROGRAM_RUNNING)
            return
        chosen = filedialog.askopenfilename(
            parent=root,
            title=texts.RESTORE_TITLE,
            filetypes=texts.RESTORE_FILE_TYPES,
            initialdir=self._first_folder(),
        )
        if chosen:
            self._restore(Path(chosen), confirmed=False)

    def _restore(self, backup: Path, *, confirmed: bool) -> None:
        window = self._window
        window.let_go_of_store()
        self._commands.run(
            texts.RESTORING.format(path=backup),
            lambda: restore_register(window.folders, backup, confirmed=confirmed, log=logger),
            lambda result: self._restore_done(backup, result),
            then=window.take_store,
        )

    def _restore_done(self, backup: Path, result: RestoreResult) -> None:
        window = self._window
        if result.outcome == NEEDS_CONFIRMATION:
            if confirm(
                window.root,
                texts.RESTORE_TITLE,
                texts.RESTORE_OLDER_QUESTION.format(message=result.message),
                accept_text=texts.YES,
                cancel_text=texts.NO,
            ):
                self._restore(backup, confirmed=True)
            else:
                window.message.say(UNCHANGED)
        elif result.outcome == RESTORED and window.store is not None:
            window.message.say(result.message)
        else:
            # Refused; or restored into a register that then would not open, said after it.
            window.message.warn("\n".join(filter(None, (result.message, window.store_problem))))

    def _first_folder(self) -> str:
        """The shop's backup folder when it has one here, else its documents."""
        profile = self._window.folders.seller_profile
        # Read only when there: a missing profile is no fault of the register's window to log.
        folder = SellerProfile(profile, logger).backup_folder() if profile.is_file() else None
        return str(folder) if folder is not None and folder.is_dir() else platformdirs.user_documents_dir()

"""The acts on the chosen receipt (開啟, 列印, 作廢) and on the chosen month (匯出), with their
buttons. Slow acts run in the background; whatever goes wrong is said in the message line."""

import logging
from pathlib import Path
from tkinter import filedialog

import customtkinter
import platformdirs

from ..register import actions
from ..register.records import VOID, ReceiptSummary
from ..register.store import StoreError
from . import look, texts
from .dialogs import ask_text, confirm
from .row_texts import month_text

logger = logging.getLogger(__name__)

# Errors whose message is written for the shop; anything else is unexpected and logged in full.
SHOP_ERRORS = (StoreError, actions.ActionRefused)


class Commands:
    def __init__(self, window):
        self._window = window
        self.bar = customtkinter.CTkFrame(window.root, fg_color="transparent")
        self.buttons = {}
        for column, (text, command) in enumerate(
            ((texts.OPEN, self.open), (texts.PRINT, self.print), (texts.VOID, self.void), (texts.EXPORT, self.export))
        ):
            button = customtkinter.CTkButton(self.bar, text=text, width=100, font=look.ui_font(), command=command)
            button.grid(row=0, column=column, padx=(0, 10))
            self.buttons[text] = button

    def set_enabled(self, enabled: bool) -> None:
        for button in self.buttons.values():
            button.configure(state="normal" if enabled else "disabled")

    def open(self) -> None:
        receipt = self._chosen(texts.OPEN)
        if receipt is not None:
            self._run(
                texts.OPENING.format(number=receipt.number),
                lambda: actions.reprint(self._window.store, receipt.number, on_open_failure=self._viewer_failed),
                lambda _pdf: self._window.message.say(texts.OPENED.format(number=receipt.number)),
            )

    def print(self) -> None:
        receipt = self._chosen(texts.PRINT)
        if receipt is not None:
            self._run(
                texts.PRINTING.format(number=receipt.number),
                lambda: actions.reprint(self._window.store, receipt.number, print_it=True),
                lambda _pdf: self._window.message.say(texts.PRINTED.format(number=receipt.number)),
            )

    def void(self) -> None:
        receipt = self._chosen(texts.VOID)
        if receipt is None:
            return
        if receipt.status == VOID:
            self._window.message.warn(texts.ALREADY_VOID.format(number=receipt.number))
            return
        root = self._window.root
        reason = ask_text(
            root,
            texts.VOID_TITLE,
            texts.VOID_ASK_REASON.format(number=receipt.number),
            accept_text=texts.NEXT,
            problem_of=_reason_problem,
        )
        if reason is None:
            return
        if not confirm(
            root,
            texts.VOID_TITLE,
            texts.VOID_CONFIRM.format(number=receipt.number, reason=reason),
            accept_text=texts.VOID,
        ):
            return
        self._run(
            texts.VOIDING.format(number=receipt.number),
            lambda: actions.void_receipt(self._window.store, receipt.number, reason),
            lambda _result: self._done(texts.VOIDED.format(number=receipt.number)),
        )

    def export(self) -> None:
        month = self._window.filters.month
        if month is None:
            self._window.message.warn(texts.CHOOSE_MONTH)
            return
        chosen = filedialog.asksaveasfilename(
            parent=self._window.root,
            title=texts.EXPORT_TITLE,
            defaultextension=".csv",
            filetypes=texts.EXPORT_FILE_TYPES,
            initialfile=texts.EXPORT_FILE_NAME.format(month=month.roc()),
            # Where a shop keeps files for its accountant; the dialog lets it go anywhere.
            initialdir=platformdirs.user_documents_dir(),
        )
        if not chosen:
            return
        path = Path(chosen)
        shown_month = month_text(month)
        self._run(
            texts.EXPORTING.format(month=shown_month),
            lambda: actions.export_month(self._window.store, month, path),
            lambda count: self._done(texts.EXPORTED.format(month=shown_month, count=count, path=path)),
        )

    def _viewer_failed(self, message: str) -> None:
        # Called by the watcher of the viewer, on its own thread.
        self._window.background.hand_over(self._window.message.warn, message)

    def _chosen(self, act: str) -> ReceiptSummary | None:
        if self._window.background.busy:
            # A double click or Enter on a row while an act runs (the buttons are off meanwhile).
            return None
        receipt = self._window.list.selected()
        if receipt is None:
            self._window.message.warn(texts.CHOOSE_RECEIPT)
            return None
        if receipt.number is None:
            self._window.message.warn(texts.NO_NUMBER_YET.format(act=act))
            return None
        return receipt

    def _run(self, saying: str, work, on_done) -> None:
        self._window.message.say(saying)
        self.set_enabled(False)

        def done(result) -> None:
            self.set_enabled(True)
            on_done(result)

        self._window.background.run(work, done, self._failed)

    def _done(self, saying: str) -> None:
        self._window.reload()
        self._window.message.say(saying)

    def _failed(self, error: BaseException) -> None:
        self.set_enabled(True)
        if isinstance(error, SHOP_ERRORS):
            logger.warning("register act refused: %s", error)
            self._window.message.warn(str(error))
            return
        logger.error("register act failed", exc_info=error)
        self._window.message.warn(texts.UNEXPECTED.format(error=error))


def _reason_problem(reason: str) -> str | None:
    try:
        actions.check_reason(reason)
    except actions.ActionRefused as refusal:
        return str(refusal)
    return None

"""The acts on the chosen receipt (開啟, 列印, 作廢, 重新輸出), on a period (匯出) and on the whole
register (還原), with their buttons. Slow acts run in the background; whatever goes wrong is
said in the message line, and each act starts by taking away what the one before said."""

import functools
import logging

import customtkinter

from ..processes.single_instance import is_running
from ..register import actions
from ..register.records import FAILED, VOID, ReceiptSummary
from ..register.retries import AT_THE_NEXT_START, BY_THE_RUNNING_PROGRAM, put_back_text, retry_receipt
from ..register.store import StoreError
from . import list_look, texts
from .dialogs import ask_text, confirm
from .exporting import Exporting
from .keyboard import reach_by_keyboard
from .restoring import Restoring

logger = logging.getLogger(__name__)

# Errors whose message is written for the shop; anything else is unexpected and logged in full.
SHOP_ERRORS = (StoreError, actions.ActionRefused)


def _act(method):
    """An act the user starts: what the window said before goes, unless an act still runs."""

    @functools.wraps(method)
    def act(self):
        self._window.next_action()
        return method(self)

    return act


class Commands:
    def __init__(self, window):
        self._window = window
        self._enabled = True
        self._exporting = Exporting(self, window)
        self._restoring = Restoring(self, window)
        self.bar = customtkinter.CTkFrame(window.root, fg_color="transparent")
        self.buttons = {}
        for column, (text, command) in enumerate(
            (
                (texts.OPEN, self.open),
                (texts.PRINT, self.print),
                (texts.VOID, self.void),
                (texts.RETRY, self.retry),
                (texts.EXPORT, self.export),
                (texts.RESTORE, self.restore),
            )
        ):
            button = customtkinter.CTkButton(self.bar, text=text, width=100, font=list_look.ui_font(), command=command)
            button.grid(row=0, column=column, padx=(0, 10))
            reach_by_keyboard(button, list_look.focus_ring_colour())
            self.buttons[text] = button

    def set_enabled(self, enabled: bool) -> None:
        """Every button is off while an act runs; without a register that opens only 還原 is on,
        to put a backup in place of a damaged one."""
        self._enabled = enabled
        usable = self._window.store is not None
        for text, button in self.buttons.items():
            if text == texts.RESTORE:
                on = enabled
            else:
                on = enabled and usable and (text != texts.RETRY or _can_retry(self._window.list.selected()))
            button.configure(state="normal" if on else "disabled")

    def follow_choice(self) -> None:
        """重新輸出 is on for a failed receipt that has a number, while no act runs."""
        self.set_enabled(self._enabled)

    @_act
    def open(self) -> None:
        receipt = self._chosen(texts.OPEN)
        if receipt is not None:
            self.run(
                texts.OPENING.format(number=receipt.number),
                lambda: actions.reprint(self._window.store, receipt.number, on_open_failure=self._viewer_failed),
                lambda _pdf: self._window.message.say(texts.OPENED.format(number=receipt.number)),
            )

    @_act
    def print(self) -> None:
        receipt = self._chosen(texts.PRINT)
        if receipt is not None:
            self.run(
                texts.PRINTING.format(number=receipt.number),
                lambda: actions.reprint(self._window.store, receipt.number, print_it=True),
                lambda _pdf: self._window.message.say(texts.PRINTED.format(number=receipt.number)),
            )

    @_act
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
        self.run(
            texts.VOIDING.format(number=receipt.number),
            lambda: actions.void_receipt(self._window.store, receipt.number, reason),
            lambda _result: self._done(texts.VOIDED.format(number=receipt.number)),
        )

    @_act
    def retry(self) -> None:
        receipt = self._chosen(texts.RETRY)
        if receipt is not None:
            self.run(
                texts.RETRYING.format(number=receipt.number),
                lambda: self._put_back(receipt.number),
                self._done,
            )

    @_act
    def export(self) -> None:
        self._exporting.start()

    @_act
    def restore(self) -> None:
        self._restoring.start()

    def _put_back(self, number: str) -> str:
        """Puts the failed receipt back (on the background thread) and says who makes it now."""
        retry_receipt(self._window.store, number)
        running = is_running(self._window.folders.instance_lock)
        return put_back_text([number], BY_THE_RUNNING_PROGRAM if running else AT_THE_NEXT_START)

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

    def run(self, saying: str, work, on_done, *, then=lambda: None) -> None:
        """`work()` in the background with the buttons off, then `then()` whatever its end, then
        `on_done(result)` or the error said."""
        self._window.message.say(saying)
        self.set_enabled(False)

        def done(result) -> None:
            then()
            self.set_enabled(True)
            on_done(result)

        def failed(error: BaseException) -> None:
            then()
            self._failed(error)

        self._window.background.run(work, done, failed)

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


def _can_retry(receipt: ReceiptSummary | None) -> bool:
    return receipt is not None and receipt.status == FAILED and receipt.number is not None


def _reason_problem(reason: str) -> str | None:
    try:
        actions.check_reason(reason)
    except actions.ActionRefused as refusal:
        return str(refusal)
    return None

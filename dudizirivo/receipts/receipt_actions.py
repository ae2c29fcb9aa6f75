"""What the shop does with a receipt from its notification (or after writing): open or print a
written one, put a failed one back to be made again. The work runs on a thread of its own (a
printer may take its time); what goes wrong becomes a notification with the reason."""

from pathlib import Path

from ..files.serial_worker import SerialWorker
from ..notifications.wording import OPEN_LABEL, PRINT_LABEL, RETRY_LABEL, action_failed_notice
from ..register.refusals import ActionRefused
from ..register.retries import retry_receipt
from ..register.store import ReceiptStore, StoreError
from ..shell.opening import OpenError, open_in_viewer
from ..shell.printing import PrintError, print_pdf

CLOSE_TIMEOUT_S = 35.0  # a print job already started gets the printing command's own time limit


class ReceiptActions:
    """`store` is the register in which failed receipts are put back; the running receipt worker
    makes them again once it is idle."""

    def __init__(self, notifier, log, store: ReceiptStore):
        self._notifier, self._log, self._store = notifier, log, store
        self._work = SerialWorker("receipt-actions", log)

    def open(self, number: str, pdf: Path) -> None:
        self._work.do(lambda: self._open(number, pdf))

    def print(self, number: str, pdf: Path) -> None:
        self._work.do(lambda: self._print(number, pdf))

    def retry(self, number: str) -> None:
        self._work.do(lambda: self._retry(number))

    def close(self, timeout: float = CLOSE_TIMEOUT_S) -> None:
        self._work.close(timeout)

    def _open(self, number: str, pdf: Path) -> None:
        def failed(reason: str) -> None:
            self._log.warning("receipt %s could not be opened: %s", number, reason)
            self._notifier.show(action_failed_notice(number, OPEN_LABEL, reason))

        try:
            open_in_viewer(pdf, on_failure=failed)
        except OpenError as error:
            failed(str(error))
        else:
            self._log.info("receipt %s opened in the viewer", number)

    def _print(self, number: str, pdf: Path) -> None:
        try:
            job = print_pdf(pdf)
        except PrintError as error:
            self._log.warning("receipt %s could not be printed: %s", number, error)
            self._notifier.show(action_failed_notice(number, PRINT_LABEL, str(error)))
            return
        self._log.info("receipt %s sent to the printer (job %s)", number, job or "without id")

    def _retry(self, number: str) -> None:
        try:
            retry_receipt(self._store, number)
        except (ActionRefused, StoreError) as error:
            # Both carry the shop's words.
            self._log.warning("receipt %s could not be put back: %s", number, error)
            self._notifier.show(action_failed_notice(number, RETRY_LABEL, str(error)))
            return
        self._log.info("receipt %s put back from its notification; the worker makes it when idle", number)

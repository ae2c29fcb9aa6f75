"""A notification for every receipt job: written (with its warnings) or failed. Its actions open or
print a written receipt, and put a failed one back to be made again."""

import datetime

from ..register.records import ISSUED
from .notice import ACTION_DEFAULT, ACTION_OPEN, ACTION_PRINT, ACTION_RETRY
from .wording import failed_notice, written_notice


def notify_outcomes(notifier, actions):
    """An outcome handler; `actions` opens, prints and puts back receipts (ReceiptActions)."""

    def handle(outcome) -> None:
        number = outcome.number
        if outcome.failure is not None:
            failure = outcome.failure

            def retry(key: str) -> None:
                if key == ACTION_RETRY and number is not None:
                    actions.retry(number)

            notifier.show(failed_notice(number, failure.kind, failure.detail), retry)
            return
        if outcome.state != ISSUED or outcome.pdf is None:
            return
        pdf = outcome.pdf

        def act(key: str) -> None:
            if key in (ACTION_DEFAULT, ACTION_OPEN):
                actions.open(number, pdf)
            elif key == ACTION_PRINT:
                actions.print(number, pdf)

        notifier.show(written_notice(outcome, datetime.date.today()), act)

    return handle

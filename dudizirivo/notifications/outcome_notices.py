"""A notification for every receipt job: written (with its warnings) or failed. Its actions open or
print the receipt."""

from ..register.records import ISSUED
from .notice import ACTION_DEFAULT, ACTION_OPEN, ACTION_PRINT
from .wording import failed_notice, written_notice


def notify_outcomes(notifier, actions):
    """An outcome handler; `actions` opens and prints receipts (ReceiptActions)."""

    def handle(outcome) -> None:
        if outcome.failure is not None:
            failure = outcome.failure
            notifier.show(failed_notice(outcome.number, failure.kind, failure.detail))
            return
        if outcome.state != ISSUED or outcome.pdf is None:
            return
        number, pdf = outcome.number, outcome.pdf

        def act(key: str) -> None:
            if key in (ACTION_DEFAULT, ACTION_OPEN):
                actions.open(number, pdf)
            elif key == ACTION_PRINT:
                actions.print(number, pdf)

        notifier.show(written_notice(number, outcome.total, outcome.warnings), act)

    return handle

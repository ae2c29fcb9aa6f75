"""What follows each written receipt, as the seller profile's after_writing chooses: nothing,
opening it in the PDF viewer, or sending it to the default printer."""

from ..register.records import ISSUED
from .receipt_contract import AFTER_WRITING_OPEN, AFTER_WRITING_PRINT


def act_after_writing(profile, actions):
    """An outcome handler; `profile` is the SellerProfile, read again when the file changed."""

    def handle(outcome) -> None:
        if outcome.state != ISSUED or outcome.pdf is None:
            return
        choice = profile.after_writing()
        if choice == AFTER_WRITING_OPEN:
            actions.open(outcome.number, outcome.pdf)
        elif choice == AFTER_WRITING_PRINT:
            actions.print(outcome.number, outcome.pdf)

    return handle

"""How one receipt reads in the window: in the list, its ROC date, amount with thousands separators
and status in words; under the list, why it failed or was voided."""

from ..notifications.wording import failure_reason
from ..register.records import FAILED, STATE_LABELS, VOID, ReceiptSummary
from ..register.text_table import roc_date_text
from . import texts

# A cell shows this much of a long buyer or tax number; the whole text stays in the register.
BUYER_SHOWN_CHARACTERS = 60


def row_texts(receipt: ReceiptSummary) -> tuple[str, str, str, str, str, str]:
    return (
        receipt.number or texts.NO_NUMBER,
        roc_date_text(receipt.date),
        _one_line(receipt.buyer)[:BUYER_SHOWN_CHARACTERS],
        _one_line(receipt.buyer_tax_id)[:BUYER_SHOWN_CHARACTERS],
        texts.NO_AMOUNT if receipt.total is None else f"{receipt.total:,}",
        STATE_LABELS[receipt.status],
    )


def detail_text(receipt: ReceiptSummary | None) -> str:
    """Why the chosen receipt failed, in the notification's words, or why it was voided; else nothing."""
    if receipt is None:
        return ""
    if receipt.status == FAILED and receipt.failure is not None:
        reason = failure_reason(receipt.failure.kind, receipt.failure.detail)
        if receipt.number is None:
            # A job that took no number (its date does not exist) is not made again: its reason
            # says to write it anew.
            return texts.FAILURE_DETAIL_NO_NUMBER.format(reason=reason)
        return texts.FAILURE_DETAIL.format(number=receipt.number, reason=reason) + texts.RETRY_HINT
    if receipt.status == VOID and receipt.void_reason:
        return texts.VOID_DETAIL.format(number=receipt.number, reason=receipt.void_reason)
    return ""


def _one_line(text: str) -> str:
    return " ".join(text.split())

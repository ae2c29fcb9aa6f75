"""How one receipt reads in the list: ROC date, amount with thousands separators, status in words."""

from ..register.months import Month, roc_year_text
from ..register.records import STATE_LABELS, ReceiptSummary
from ..register.text_table import roc_date_text
from . import texts

# A cell shows this much of a long buyer; the whole text stays in the register.
BUYER_SHOWN_CHARACTERS = 60


def row_texts(receipt: ReceiptSummary) -> tuple[str, str, str, str, str]:
    return (
        receipt.number or texts.NO_NUMBER,
        roc_date_text(receipt.date),
        _one_line(receipt.buyer)[:BUYER_SHOWN_CHARACTERS],
        texts.NO_AMOUNT if receipt.total is None else f"{receipt.total:,}",
        STATE_LABELS[receipt.status],
    )


def month_text(month: Month) -> str:
    """ "115年12月"."""
    return f"{roc_year_text(month.year)}年{month.month:02d}月"


def _one_line(text: str) -> str:
    return " ".join(text.split())

"""The sample receipt the 店家資料 window draws with the typed details."""

import datetime

from ..receipts.receipt_contract import (
    JOB_BUYER,
    JOB_BUYER_TAX_ID,
    JOB_DAY,
    JOB_EXEMPT_STAMP,
    JOB_FOLDER,
    JOB_MONTH,
    JOB_NAMES,
    JOB_OWNER_STAMP,
    JOB_QUANTITIES,
    JOB_SHOW_DATE,
    JOB_TEMPLATE,
    JOB_UNIT_PRICES,
    JOB_YEAR,
    TEMPLATE_PLAIN,
)

SAMPLE_NUMBER = "範例"
SAMPLE_ITEMS = (("商品一", 2, 150), ("商品二", 1, 840))


def sample_job(today: datetime.date | None = None) -> dict:
    today = today or datetime.date.today()
    return {
        JOB_TEMPLATE: TEMPLATE_PLAIN,
        JOB_BUYER: "範例買受人",
        JOB_BUYER_TAX_ID: "",
        JOB_NAMES: [name for name, _, _ in SAMPLE_ITEMS],
        JOB_QUANTITIES: [quantity for _, quantity, _ in SAMPLE_ITEMS],
        JOB_UNIT_PRICES: [price for _, _, price in SAMPLE_ITEMS],
        JOB_FOLDER: "",
        JOB_EXEMPT_STAMP: True,
        JOB_OWNER_STAMP: True,
        JOB_SHOW_DATE: True,
        JOB_YEAR: today.year,
        JOB_MONTH: today.month,
        JOB_DAY: today.day,
    }

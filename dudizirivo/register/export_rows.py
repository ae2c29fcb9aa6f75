"""What an export holds: every job of the period, whatever became of it, so that the accountant
sees each number with its status and no gap goes unexplained. The buyer, the tax number and the
item names are exported whole: where the register's listing columns keep them cut, they are read
from the job."""

import datetime
from dataclasses import dataclass

from ..notifications.wording import failure_reason
from ..receipts.receipt_contract import JOB_BUYER, JOB_BUYER_TAX_ID
from .job_fields import MAX_LISTED_CHARS, decode_job, items_of
from .periods import Period
from .records import FAILED, VOID, Item
from .store import ReceiptStore, number_order
from .whole_numbers import from_column

# The job is read only where the listing's columns do not do: for its items, or for a buyer or tax
# number the listing keeps cut.
_QUERY = (
    "SELECT jobs.id, number, receipt_date, total, state, void_reason, failure_kind, failure_detail, buyer, "
    "buyer_tax_id, CASE WHEN :items OR length(buyer) >= :listed OR length(buyer_tax_id) >= :listed THEN job END "
    "FROM jobs JOIN job_bodies ON job_id = jobs.id WHERE month BETWEEN :first AND :last"
)


@dataclass(slots=True)
class ExportRow:
    number: str | None  # None for a job that has taken no number
    date: datetime.date
    buyer: str
    buyer_tax_id: str
    total: int | None  # None when the job's amounts are not whole numbers
    status: str  # issued, void, pending or failed
    reason: str  # why it was voided or could not be made; empty otherwise
    items: list[Item]


def export_rows(store: ReceiptStore, period: Period, *, items: bool) -> list[ExportRow]:
    """The period's jobs (those the 收據簿 window lists for its months) in the order of their
    numbers, then the ones without a number in the order they arrived; with their items when
    `items`."""
    parameters = {
        "items": items,
        "listed": MAX_LISTED_CHARS,
        "first": period.from_month.key,
        "last": period.until_month.key,
    }
    found = store.rows(_QUERY, parameters)
    found.sort(key=lambda row: (row[1] is None, number_order(row[1] or ""), row[0]))
    return [_row(*columns) for columns in found]


def whole_text(value) -> str:
    """A job's text as it can be written to a file: not a text reads as empty, and what cannot be
    written as UTF-8 (a lone surrogate kept from the window) as "?"."""
    if not isinstance(value, str):
        return ""
    try:
        value.encode("utf-8")
    except UnicodeEncodeError:
        return value.encode("utf-8", "replace").decode("utf-8")
    return value


def _row(
    _job_id, number, receipt_date, total, state, void_reason, failure_kind, failure_detail, buyer, tax_id, body
) -> ExportRow:
    if state == VOID:
        reason = void_reason or ""
    elif state == FAILED and failure_kind:
        reason = failure_reason(failure_kind, failure_detail)
    else:
        reason = ""
    items = []
    if body is not None:
        job = decode_job(body)
        buyer, tax_id = whole_text(job.get(JOB_BUYER)), whole_text(job.get(JOB_BUYER_TAX_ID))
        items = items_of(job) or []
        for item in items:
            item.name = whole_text(item.name)
    return ExportRow(
        number=number,
        date=datetime.date.fromisoformat(receipt_date),
        buyer=buyer,
        buyer_tax_id=tax_id,
        total=from_column(total),
        status=state,
        reason=reason,
        items=items,
    )

"""What the register hands out: receipts for listing and showing, and the outcome of a job."""

import datetime
from dataclasses import dataclass
from pathlib import Path
from typing import NamedTuple

from .whole_numbers import from_column

ISSUED, VOID, PENDING, FAILED = "issued", "void", "pending", "failed"
# How the shop reads each state.
STATE_LABELS = {ISSUED: "已開立", VOID: "已作廢", PENDING: "處理中", FAILED: "未能產生"}

# Why a job could not be rendered.
DISK_FULL, FOLDER_UNCREATABLE, NO_FONT, OTHER_FAILURE = "disk_full", "folder_uncreatable", "no_font", "other"
# The job's date is no calendar day (detail: the date as given); such a job takes no number.
BAD_DATE = "bad_date"


class ReceiptSummary(NamedTuple):
    """One line of the register, its fields as the register's columns hold them: a month of 10,000
    receipts is listed at little more than the cost of reading it, each row taken over as it comes.
    `date`, `total`, `failure`, `pdf`, `png` and `issued_at` are converted when asked for.
    `number` is None while a job waits for its first render."""

    number: str | None
    receipt_date: str  # ISO 8601; the date the job arrived when the job's date is not a calendar date
    buyer: str
    buyer_tax_id: str
    stored_total: int | str | None  # as whole_numbers keeps it; None when the amounts are not whole
    status: str  # issued, void, pending or failed
    pdf_file: str | None
    png_file: str | None
    issued_text: str | None  # ISO 8601 with the offset
    void_reason: str | None
    failure_kind: str | None
    failure_detail: str | None

    @property
    def date(self) -> datetime.date:
        return datetime.date.fromisoformat(self.receipt_date)

    @property
    def total(self) -> int | None:
        return from_column(self.stored_total)

    @property
    def failure(self) -> "Failure | None":
        """Why a failed job could not be rendered."""
        return Failure(self.failure_kind, self.failure_detail) if self.failure_kind else None

    @property
    def issued_at(self) -> datetime.datetime | None:
        return datetime.datetime.fromisoformat(self.issued_text) if self.issued_text else None

    @property
    def pdf(self) -> Path | None:
        return Path(self.pdf_file) if self.pdf_file else None

    @property
    def png(self) -> Path | None:
        return Path(self.png_file) if self.png_file else None


@dataclass(slots=True)
class Item:
    name: str
    quantity: int
    unit_price: int
    amount: int


@dataclass(slots=True)
class ReceiptRecord:
    """A receipt with everything it was made from."""

    summary: ReceiptSummary
    items: list[Item]
    seller: dict
    warnings: list[tuple[str, str]]
    job: dict


@dataclass(frozen=True)
class Failure:
    """`kind` is disk_full, folder_uncreatable (detail: the folder), no_font, bad_date (detail: the
    date as given) or other (detail: an English message)."""

    kind: str
    detail: str


@dataclass(frozen=True)
class Outcome:
    """What became of one job once the worker is done with it: issued, or failed with the reason;
    and what the job asked for that the shop may not have meant (the date, the exemption stamp,
    the items)."""

    job_id: int
    state: str
    number: str | None
    total: int | None
    pdf: Path | None
    warnings: list[tuple[str, str]]
    failure: Failure | None
    date: datetime.date | None  # None when the job's date is no calendar day
    exempt_stamp: bool  # the 免用統一發票章 was asked for
    item_count: int

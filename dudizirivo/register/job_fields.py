"""What the register reads out of a receipt job for listing and numbering. A job is stored exactly
as the window sent it, even one the worker will refuse, so nothing here may fail on a malformed
job: an unreadable field reads as missing."""

import datetime
import json

from ..receipts.receipt_contract import (
    JOB_BUYER,
    JOB_BUYER_TAX_ID,
    JOB_DAY,
    JOB_EXEMPT_STAMP,
    JOB_MONTH,
    JOB_NAMES,
    JOB_QUANTITIES,
    JOB_UNIT_PRICES,
    JOB_YEAR,
    ROC_YEAR_OFFSET,
)
from .records import Item

# The buyer and tax number as listed and searched; the job keeps them whole. A 1 MB paste must not
# make every list of the register a megabyte long.
MAX_LISTED_CHARS = 200
CUT_MARK = "…"


class JobError(ValueError):
    """The job cannot become a receipt."""


class DateNotOnCalendar(JobError):
    """The job's 年, 月, 日 name no day the receipt can carry; `date_text` says them as given."""

    def __init__(self, date_text: str, why: str):
        super().__init__(f"the receipt date {date_text} {why}")
        self.date_text = date_text


def encode_job(job: dict) -> str:
    """JSON in which every integer is written out in decimal digits, exact at any size. ASCII
    escapes keep texts that are not valid UTF-8 (lone surrogates) as they were."""
    return json.dumps(job, ensure_ascii=True)


def decode_job(text: str) -> dict:
    return json.loads(text)


def listed_text(value) -> str:
    text = value if isinstance(value, str) else ""
    text = text.encode("utf-8", "replace").decode("utf-8")
    return text if len(text) <= MAX_LISTED_CHARS else text[: MAX_LISTED_CHARS - 1] + CUT_MARK


def buyer_of(job: dict) -> str:
    return listed_text(job.get(JOB_BUYER))


def buyer_tax_id_of(job: dict) -> str:
    return listed_text(job.get(JOB_BUYER_TAX_ID))


def receipt_date_of(job: dict) -> datetime.date | None:
    """The receipt's own date; None when the job's 年, 月, 日 are not a calendar date."""
    try:
        return datetime.date(*(_whole(job.get(key)) for key in (JOB_YEAR, JOB_MONTH, JOB_DAY)))
    except (TypeError, ValueError, OverflowError):
        return None


def roc_year_of(job: dict) -> int:
    """The ROC year of the receipt's date, in which its number is counted: the year of the very
    date printed and listed. DateNotOnCalendar when there is no such day, or it lies before the
    ROC calendar."""
    date = receipt_date_of(job)
    if date is None:
        raise DateNotOnCalendar(date_text_of(job), "does not exist")
    if date.year <= ROC_YEAR_OFFSET:
        raise DateNotOnCalendar(date.isoformat(), "lies before the ROC calendar (which starts in 1912)")
    return date.year - ROC_YEAR_OFFSET


def date_text_of(job: dict) -> str:
    """The job's 年-月-日 as given, for telling the shop which date was refused."""
    return "-".join(listed_text(str(job.get(key))) for key in (JOB_YEAR, JOB_MONTH, JOB_DAY))


def items_of(job: dict) -> list[Item] | None:
    """The item rows with their amounts; None when they are not names with whole numbers."""
    names, quantities, prices = (job.get(key) for key in (JOB_NAMES, JOB_QUANTITIES, JOB_UNIT_PRICES))
    if not all(isinstance(column, list) for column in (names, quantities, prices)):
        return None
    if not len(names) == len(quantities) == len(prices):
        return None
    if not all(_is_whole(value) for value in quantities + prices):
        return None
    return [
        Item(name=name if isinstance(name, str) else str(name), quantity=q, unit_price=p, amount=q * p)
        for name, q, p in zip(names, quantities, prices)
    ]


def item_count_of(job: dict) -> int:
    """How many item rows the window sent: it leaves empty rows out."""
    names = job.get(JOB_NAMES)
    return len(names) if isinstance(names, list) else 0


def exempt_stamp_of(job: dict) -> bool:
    """Whether the job asks for the 免用統一發票章; only an explicit no counts as without it."""
    return job.get(JOB_EXEMPT_STAMP) is not False


def total_of(items: list[Item] | None) -> int | None:
    return None if items is None else sum(item.amount for item in items)


def _is_whole(value) -> bool:
    return isinstance(value, int) and not isinstance(value, bool)


def _whole(value) -> int:
    if _is_whole(value):
        return value
    if isinstance(value, str):
        return int(value.strip())
    raise TypeError(f"not a whole number: {value!r}")

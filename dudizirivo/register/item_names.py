"""The item names a receipt is found by, kept beside the job in one column of the register, so that a
search over every receipt reads no job bodies."""

from ..receipts.receipt_contract import JOB_NAMES
from .job_fields import MAX_LISTED_CHARS, listed_text

# A search is one line, so no search matches across two names.
NAME_SEPARATOR = "\n"
# Room for the seven rows of the window's table; a job from elsewhere with thousands of names must
# not make every search of the register read megabytes.
MAX_NAMES_CHARS = 10 * MAX_LISTED_CHARS


def item_names_text(job: dict) -> str:
    """The job's item names, one a line, each cut as a listed buyer is. Names that are not texts
    (the receipt maker refuses such a job) and names that are not a list are left out."""
    names = job.get(JOB_NAMES)
    if not isinstance(names, list):
        return ""
    text = NAME_SEPARATOR.join(listed_text(name) for name in names if isinstance(name, str))
    return text[:MAX_NAMES_CHARS]

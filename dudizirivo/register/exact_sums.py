"""Adding up receipt totals inside SQLite, exactly at any size.

SQLite's sum() stops with an error past 64 bits. Each total that fits in 64 bits is summed as two
32-bit halves instead, which cannot overflow short of 2**31 receipts in one sum; totals beyond 64
bits, kept as decimal text (whole_numbers.py), are handed over whole and added up in Python.
"""

import json

from .whole_numbers import from_column

HALF_BITS = 32
# Three aggregate columns over the `total` column, read back by exact_total.
EXACT_SUM_COLUMNS = (
    f"sum(CASE typeof(total) WHEN 'integer' THEN total >> {HALF_BITS} END), "
    f"sum(CASE typeof(total) WHEN 'integer' THEN total & {(1 << HALF_BITS) - 1} END), "
    "json_group_array(total) FILTER (WHERE typeof(total) = 'text')"
)


def exact_total(high: int | None, low: int | None, beyond: str) -> int:
    """The sum from the values of EXACT_SUM_COLUMNS; 0 for no totals."""
    wide = sum(from_column(total) for total in json.loads(beyond))
    return ((high or 0) << HALF_BITS) + (low or 0) + wide

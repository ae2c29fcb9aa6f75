"""Integers of any size in SQLite columns: an INTEGER where it fits in 64 bits, decimal TEXT beyond.

Decimal converts without Python's limit on the digits of int/str conversions, which a total of two
4300-digit amounts would exceed.
"""

from decimal import Decimal

_INT64_MIN, _INT64_MAX = -(2**63), 2**63 - 1


def to_column(value: int | None) -> int | str | None:
    if value is None or _INT64_MIN <= value <= _INT64_MAX:
        return value
    return decimal_text(value)


def decimal_text(value: int) -> str:
    """All the digits of `value`, however many."""
    return format(Decimal(value), "f")


def from_column(value: int | str | None) -> int | None:
    if value is None or isinstance(value, int):
        return value
    return int(Decimal(value))

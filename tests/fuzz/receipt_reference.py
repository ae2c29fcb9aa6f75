"""What the window must show and send for given field texts, in plain Python: a quantity or unit
price is read by int(text), sums and products are Python's exact integers.
"""

from __future__ import annotations

import dataclasses
import sys

AMOUNT_LIMIT = 999_999
TOTAL_OVER_LIMIT = "金額超過上限"
TOTAL_INPUT_ERROR = "金額輸入錯誤"
OUTPUT_BUTTON = "輸出單據"
PROGRESS = ("輸出中.", "輸出中..", "輸出中...")
CAT_TEMPLATE = "貓咪格式"
PLAIN_TEMPLATE = "一般格式"


def decimal(value: int) -> str:
    """Every digit of `value`. The window writes products and totals of two 4300-digit numbers in
    full; str() would refuse them past int_max_str_digits."""
    limit = sys.get_int_max_str_digits()
    sys.set_int_max_str_digits(0)
    try:
        return str(value)
    finally:
        sys.set_int_max_str_digits(limit)


def grand_total(quantities, unit_prices) -> int | None:
    """Sum of quantity × unit price over the rows with both numbers filled (blanks are filled);
    None when int() refuses one of them."""
    total = 0
    for quantity, unit_price in zip(quantities, unit_prices):
        if quantity == "" or unit_price == "":
            continue
        try:
            total += int(quantity) * int(unit_price)
        except ValueError:
            return None
    return total


def total_line(quantities, unit_prices) -> str:
    total = grand_total(quantities, unit_prices)
    if total is None:
        return TOTAL_INPUT_ERROR
    if total > AMOUNT_LIMIT:
        return TOTAL_OVER_LIMIT
    return f"總額{decimal(total)}元"


def line_total(quantity: str, unit_price: str) -> str:
    """A row's computed column: the product and " 元", or nothing unless both numbers convert."""
    try:
        return f"{decimal(int(quantity) * int(unit_price))} 元"
    except ValueError:
        return ""


def next_button_text(current: str, busy: bool) -> str:
    if not busy:
        return OUTPUT_BUTTON
    if current in PROGRESS:
        return PROGRESS[(PROGRESS.index(current) + 1) % len(PROGRESS)]
    return PROGRESS[0]


def refused_rows(names, quantities, unit_prices) -> list[int]:
    """Numbers (1 for the top row) of the rows a press refuses: a number int() refuses, or one
    number without a name."""
    refused = []
    for row, (name, quantity, unit_price) in enumerate(zip(names, quantities, unit_prices), start=1):
        lone_number = name == "" and (quantity == "") != (unit_price == "")
        if lone_number or any(_refused_number(text) for text in (quantity, unit_price)):
            refused.append(row)
    return refused


def _refused_number(text: str) -> bool:
    if text == "":
        return False
    try:
        int(text)
    except ValueError:
        return True
    return False


def job_items(names, quantities, unit_prices):
    """品名, 數量, 單件價格 of a job from rows none of which is refused: an empty row is left out, an
    empty number of a kept row is 0."""
    kept = ([], [], [])
    for name, quantity, unit_price in zip(names, quantities, unit_prices):
        if name == quantity == unit_price == "":
            continue
        numbers = (int(quantity) if quantity != "" else 0, int(unit_price) if unit_price != "" else 0)
        for column, value in zip(kept, (name, *numbers)):
            column.append(value)
    return kept


@dataclasses.dataclass(frozen=True)
class Form:
    """Everything a press reads: the field texts as shown, and the options as the user left them."""

    template: str
    buyer: str
    tax_number: str
    names: tuple
    quantities: tuple
    unit_prices: tuple
    folder: str
    exempt_stamp: bool
    owner_stamp: bool
    show_date: bool
    date: tuple  # (year, month, day)


def expected_job(form: Form) -> dict:
    job = {}
    if CAT_TEMPLATE in form.template:
        job["版本"] = CAT_TEMPLATE
    elif PLAIN_TEMPLATE in form.template:
        job["版本"] = PLAIN_TEMPLATE
    names, quantities, unit_prices = job_items(form.names, form.quantities, form.unit_prices)
    job |= {
        "買受人": form.buyer,
        "買受人統一編號": form.tax_number,
        "品名": names,
        "數量": quantities,
        "單件價格": unit_prices,
        "存檔路徑": form.folder,
        "顯示免用統一發票章": form.exempt_stamp,
        "顯示負責人章": form.owner_stamp,
        "顯示日期": form.show_date,
    }
    job["年"], job["月"], job["日"] = form.date
    return job


def job_differences(actual: dict, expected: dict) -> list[str]:
    """How `actual` differs from `expected` in keys, key order, values and exact types."""
    if list(actual) != list(expected):
        return [f"keys {list(actual)} instead of {list(expected)}"]
    found = []
    for key, wanted in expected.items():
        value = actual[key]
        if value != wanted or not _same_types(value, wanted):
            found.append(f"{key}: {shorten(value)} instead of {shorten(wanted)}")
    return found


def _same_types(value, wanted) -> bool:
    if type(value) is not type(wanted):
        return False
    if isinstance(wanted, list):
        return all(_same_types(v, w) for v, w in zip(value, wanted))
    return True


def shorten(value, keep: int = 60) -> str:
    """repr of `value`, cut in the middle when long (fields can hold a megabyte)."""
    if isinstance(value, int) and not isinstance(value, bool):
        text = decimal(value)
    elif isinstance(value, (list, tuple)):
        return "[" + ", ".join(shorten(item, keep) for item in value) + "]"
    else:
        text = repr(value)
    if len(text) <= 2 * keep:
        return text
    return f"{text[:keep]}…({len(text)} chars)…{text[-keep:]}"

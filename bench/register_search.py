"""The 收據簿 window's search and total line on a big register, and the upgrade that gives a
register of schema version 2 its item names.

Usage: .venv/bin/python bench/register_search.py [receipts ...]     (default 10000 100000)

For each size a register is made with bench/make_big_register.py (10,000 receipts a month). Then,
median of 10 runs each: the search the window makes (matches: the ids and the total line) for a text found nowhere (the
whole register is read), for an item name most receipts have, and for part of a buyer; the count
without a search; the total line without a search (issued_total) of everything and of one month. Last, the item
names column is taken away again and the version set back to 2, and the time to open it (the
upgrade, in one transaction) is measured once.
Target: a search that finds few receipts <= 100 ms at 100,000 (the window waits 150 ms after typing
anyway); a text most receipts have also pays for sorting and handing over every one of them.
"""

from __future__ import annotations

import sqlite3
import statistics
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

from bench.make_big_register import fill  # noqa: E402
from dudizirivo.register.months import parse_month  # noqa: E402
from dudizirivo.register.store import ReceiptStore  # noqa: E402

RUNS = 10
PER_MONTH = 10_000
SEARCH_TARGET_MS = 100.0
# What is searched for, and whether it finds few receipts (the target is for those).
SEARCHES = {"found nowhere": ("找不到的字", True), "an item name": ("品項3", False), "part of a buyer": ("王小", True)}


def median_ms(work) -> float:
    timings = []
    for _ in range(RUNS):
        started = time.perf_counter()
        work()
        timings.append((time.perf_counter() - started) * 1000)
    return statistics.median(timings)


def measure(receipts: int, scratch: Path) -> bool:
    data = scratch / f"data-{receipts}"
    data.mkdir()
    path = fill(data, receipts, PER_MONTH, seed=1)
    month = parse_month("115-12")
    met = True
    with ReceiptStore(path) as store:
        for what, (text, finds_few) in SEARCHES.items():
            found = len(store.matches(search=text).ids)
            took = median_ms(lambda text=text: store.matches(search=text))
            met = met and (took <= SEARCH_TARGET_MS or not finds_few)
            print(f"{receipts:>7} receipts: search {what:16s} {took:6.1f} ms ({found} found)")
        print(f"{receipts:>7} receipts: count, no search         {median_ms(store.count_receipts):6.1f} ms")
        print(f"{receipts:>7} receipts: total line, all          {median_ms(store.issued_total):6.1f} ms")
        took = median_ms(lambda: store.issued_total(month=month))
        print(f"{receipts:>7} receipts: total line, one month    {took:6.1f} ms")
    with sqlite3.connect(path) as database:
        database.execute("ALTER TABLE jobs DROP COLUMN item_names")
        database.execute("PRAGMA user_version = 2")
    started = time.perf_counter()
    ReceiptStore(path).close()
    print(f"{receipts:>7} receipts: upgrade from version 2     {(time.perf_counter() - started) * 1000:6.0f} ms")
    return met


def main() -> int:
    sizes = [int(size) for size in sys.argv[1:]] or [10_000, 100_000]
    with tempfile.TemporaryDirectory(prefix="dudizirivo-search-") as scratch:
        met = all([measure(size, Path(scratch)) for size in sizes])
    print(f"search finding few, target <= {SEARCH_TARGET_MS:.0f} ms: {'met' if met else 'NOT met'}")
    return 0 if met else 1


if __name__ == "__main__":
    raise SystemExit(main())

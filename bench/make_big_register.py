"""Fills a register (receipts.db) with many issued receipts quickly, for the register's benchmarks
and for trying the 收據簿 window on a big register.

Usage: .venv/bin/python bench/make_big_register.py DATA_FOLDER [receipts] [--per-month N] [--seed S]
       (default 100000 receipts, 10000 per month, the last month being 2026-12)

Writes DATA_FOLDER/receipts.db (refused when it exists) in one transaction through the register's
own code, so the rows are what the worker would leave: numbered per ROC year, issued, with the
seller details, files named in DATA_FOLDER/../收據 (not written) and a few voided receipts. Buyers
are a mix of shop names, people and blanks, some with tax numbers.
"""

from __future__ import annotations

import argparse
import json
import random
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

from dudizirivo.files.folders import Folders  # noqa: E402
from dudizirivo.receipts.receipt_files import receipt_paths  # noqa: E402
from dudizirivo.register.job_fields import roc_year_of  # noqa: E402
from dudizirivo.register.journal import format_number, insert_job, now  # noqa: E402
from dudizirivo.register.store import ReceiptStore  # noqa: E402
from tests.host.jobs import make_job  # noqa: E402

DEFAULT_RECEIPTS = 100_000
DEFAULT_PER_MONTH = 10_000
LAST_MONTH = (2026, 12)
VOID_EVERY = 97
SURNAMES = "王陳林黃張李吳劉蔡楊許鄭謝郭洪曾邱廖賴周"
SHOPS = ("企業社", "商行", "有限公司", "工作室", "小吃店", "")
SELLER = {"name": "小貓咖啡館", "address": "臺北市大安區復興南路一段100號1樓", "tax_id": "12345678", "owner": "王大明"}


def month_of(index: int, per_month: int) -> tuple[int, int]:
    back = index // per_month
    year, month = LAST_MONTH
    total = year * 12 + (month - 1) - back
    return total // 12, total % 12 + 1


def buyer(chance: random.Random) -> tuple[str, str]:
    name = chance.choice(SURNAMES) + chance.choice("小大美志家明華")
    if chance.random() < 0.4:
        return name + chance.choice(SHOPS), f"{chance.randrange(10**8):08d}"
    return (name if chance.random() < 0.9 else ""), ""


def fill(data: Path, receipts: int, per_month: int, seed: int) -> Path:
    folders = Folders(data=data, config=data, log=data)
    if folders.receipt_store.exists():
        raise SystemExit(f"{folders.receipt_store} exists; give an empty folder")
    output = data.parent / "收據"
    chance = random.Random(seed)
    counters: dict[int, int] = {}
    seller = json.dumps(SELLER, ensure_ascii=False)
    # Oldest first, as they would have been issued.
    with ReceiptStore(folders.receipt_store) as store, store.transaction() as database:
        for index in reversed(range(receipts)):
            year, month = month_of(index, per_month)
            name, tax_id = buyer(chance)
            rows = chance.randint(1, 7)
            job = make_job(
                name,
                output,
                year=year,
                quantities=[chance.randint(1, 12) for _ in range(rows)],
                unit_prices=[chance.choice((35, 60, 90, 120, 150, 280, 650, 1200)) for _ in range(rows)],
            ) | {"買受人統一編號": tax_id, "月": month, "日": chance.randint(1, 28)}
            job_id = insert_job(database, job)
            roc_year = roc_year_of(job)
            counters[roc_year] = counters.get(roc_year, 0) + 1
            number = format_number(roc_year, counters[roc_year])
            pdf, png = receipt_paths(output, number)
            voided = index % VOID_EVERY == 0
            database.execute(
                "UPDATE jobs SET state = ?, number = ?, attempts = 1, pdf = ?, png = ?, issued_at = ?, "
                "void_reason = ? WHERE id = ?",
                (
                    "void" if voided else "issued",
                    number,
                    str(pdf),
                    str(png),
                    now(),
                    "開錯了" if voided else None,
                    job_id,
                ),
            )
            database.execute("UPDATE job_bodies SET seller = ? WHERE job_id = ?", (seller, job_id))
        database.executemany("INSERT INTO number_counters (roc_year, last) VALUES (?, ?)", counters.items())
    return folders.receipt_store


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("data", type=Path)
    parser.add_argument("receipts", nargs="?", type=int, default=DEFAULT_RECEIPTS)
    parser.add_argument("--per-month", type=int, default=DEFAULT_PER_MONTH)
    parser.add_argument("--seed", type=int, default=1)
    arguments = parser.parse_args()
    started = time.monotonic()
    path = fill(arguments.data, arguments.receipts, arguments.per_month, arguments.seed)
    print(f"{arguments.receipts} receipts in {path} in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    raise SystemExit(main())

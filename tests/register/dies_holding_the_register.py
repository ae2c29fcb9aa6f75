"""Run as `python -m tests.register.dies_holding_the_register REGISTER FIRST COUNT`: records COUNT issued
receipts numbered from FIRST and dies holding the register, so that they stay in its -wal file as a
killed program leaves them."""

import os
import sys
from pathlib import Path

from dudizirivo.register.journal import format_number, insert_job
from dudizirivo.register.records import ISSUED
from dudizirivo.register.store import ReceiptStore
from tests.host.jobs import make_job


def main(register: Path, first: int, count: int) -> None:
    store = ReceiptStore(register)
    with store.transaction() as database:
        for sequence in range(first, first + count):
            job = make_job(f"客戶{sequence}", "/收據")
            insert_job(database, job, state=ISSUED, number=format_number(115, sequence))
    # Without closing: the last connection's close would fold the -wal into the register.
    os._exit(0)


if __name__ == "__main__":
    main(Path(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]))

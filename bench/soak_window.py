"""Stand-in window for bench/soak.py, named in DUDIZIRIVO_WINDOW: queues many receipt jobs in
batches, then closes as the window does.

SOAK_JOBS jobs go to SOAK_OUTPUT, SOAK_BATCH at a time. With SOAK_RESPECT_BUSY=1 each batch waits
until the worker's busy event is seen clear, as a user can only press while the button is idle;
with 0 the batches follow each other without waiting and pile up in the queue. Receipt k (from 1)
is the job of buyer buyer_of(k - 1).
"""

import os
import time

from dudizirivo.processes.channels import send_end_signals
from dudizirivo.receipts.receipt_contract import CHANNEL_RECEIPT
from tests.host.jobs import make_job

JOBS_VARIABLE = "SOAK_JOBS"
BATCH_VARIABLE = "SOAK_BATCH"
OUTPUT_VARIABLE = "SOAK_OUTPUT"
RESPECT_BUSY_VARIABLE = "SOAK_RESPECT_BUSY"
BUSY_POLL_S = 0.001

QUANTITIES = (2, 1, 3, 4, 1, 6, 2)
UNIT_PRICES = (120, 90, 110, 65, 130, 35, 160)


def buyer_of(index: int) -> str:
    return f"客戶{index:05d}"


def queue_in_batches(queues, events):
    count, batch = int(os.environ[JOBS_VARIABLE]), int(os.environ[BATCH_VARIABLE])
    respect_busy = os.environ[RESPECT_BUSY_VARIABLE] == "1"
    output = os.environ[OUTPUT_VARIABLE]
    for start in range(0, count, batch):
        if respect_busy:
            while events[CHANNEL_RECEIPT].is_set():
                time.sleep(BUSY_POLL_S)
        for index in range(start, min(start + batch, count)):
            queues[CHANNEL_RECEIPT].put(
                make_job(buyer_of(index), output, quantities=QUANTITIES, unit_prices=UNIT_PRICES)
            )
    send_end_signals(queues, events)

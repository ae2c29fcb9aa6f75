"""A stand-in window, named in DUDIZIRIVO_WINDOW, that queues its jobs as the plain stand-in does
and then stays open, as a shop leaves the window open, until the test makes the file named in
CLOSE_FILE_VARIABLE."""

import os
import time
from pathlib import Path

from dudizirivo.processes.channels import send_end_signals
from dudizirivo.receipts.receipt_contract import CHANNEL_RECEIPT

from .jobs import make_job
from .stand_in_window import JOB_COUNT_VARIABLE, OUTPUT_VARIABLE

CLOSE_FILE_VARIABLE = "STAND_IN_CLOSE_FILE"
POLL_S = 0.05


def queue_jobs_and_stay_open(queues, events):
    for index in range(int(os.environ[JOB_COUNT_VARIABLE])):
        queues[CHANNEL_RECEIPT].put(make_job(f"客戶{index}", os.environ[OUTPUT_VARIABLE]))
    close_file = Path(os.environ[CLOSE_FILE_VARIABLE])
    while not close_file.exists():
        time.sleep(POLL_S)
    send_end_signals(queues, events)


LEFT_OPEN = f"{__name__}:queue_jobs_and_stay_open"

"""Stand-in for the window, named in DUDIZIRIVO_WINDOW: queues jobs at once, then closes."""

import os

from dudizirivo.channels import send_end_signals

from .jobs import make_job

JOB_COUNT_VARIABLE = "STAND_IN_JOB_COUNT"
OUTPUT_VARIABLE = "STAND_IN_OUTPUT"


def queue_jobs_and_close(queues, events):
    for index in range(int(os.environ[JOB_COUNT_VARIABLE])):
        queues["get_receipt"].put(make_job(f"客戶{index}", os.environ[OUTPUT_VARIABLE]))
    send_end_signals(queues, events)

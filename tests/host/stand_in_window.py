"""Stand-ins for the window, named in DUDIZIRIVO_WINDOW: `queue_jobs_and_close` queues its jobs at
once, `queue_jobs_at_a_pace_and_close` one by one at a steady pace, as a shop would; both then close."""

import os
import time

from dudizirivo.processes.channels import send_end_signals
from dudizirivo.receipts.receipt_contract import CHANNEL_RECEIPT

from .jobs import make_job

JOB_COUNT_VARIABLE = "STAND_IN_JOB_COUNT"
OUTPUT_VARIABLE = "STAND_IN_OUTPUT"
# For the paced stand-in: seconds between two jobs, the text before each job's index in its buyer
# (which makes every job findable in the register and on its receipt), the years of the receipts'
# dates taken in turn (comma-separated), and a file that gets each buyer on a line of its own
# just before that job is handed over.
PACE_VARIABLE = "STAND_IN_PACE_S"
BUYER_PREFIX_VARIABLE = "STAND_IN_BUYER_PREFIX"
YEARS_VARIABLE = "STAND_IN_YEARS"
LEDGER_VARIABLE = "STAND_IN_LEDGER"


def queue_jobs_and_close(queues, events):
    for index in range(int(os.environ[JOB_COUNT_VARIABLE])):
        queues[CHANNEL_RECEIPT].put(make_job(f"客戶{index}", os.environ[OUTPUT_VARIABLE]))
    send_end_signals(queues, events)


def queue_jobs_at_a_pace_and_close(queues, events):
    pace = float(os.environ[PACE_VARIABLE])
    prefix = os.environ[BUYER_PREFIX_VARIABLE]
    years = [int(year) for year in os.environ[YEARS_VARIABLE].split(",")]
    # Written before the hand-over, so that a host killed in between leaves no job the ledger lacks.
    with open(os.environ[LEDGER_VARIABLE], "a", encoding="utf-8") as ledger:
        for index in range(int(os.environ[JOB_COUNT_VARIABLE])):
            buyer = f"{prefix}{index}"
            ledger.write(buyer + "\n")
            ledger.flush()
            queues[CHANNEL_RECEIPT].put(make_job(buyer, os.environ[OUTPUT_VARIABLE], year=years[index % len(years)]))
            time.sleep(pace)
    send_end_signals(queues, events)


PACED = f"{__name__}:queue_jobs_at_a_pace_and_close"


def paced_settings(count: int, pace_s: float, buyer_prefix: str, ledger, years=(2026,)) -> dict[str, str]:
    """The environment variables that have `queue_jobs_at_a_pace_and_close` hand over `count` jobs."""
    return {
        JOB_COUNT_VARIABLE: str(count),
        PACE_VARIABLE: str(pace_s),
        BUYER_PREFIX_VARIABLE: buyer_prefix,
        YEARS_VARIABLE: ",".join(map(str, years)),
        LEDGER_VARIABLE: str(ledger),
    }


def ledger_buyers(ledger) -> list[str]:
    """The buyers a paced stand-in wrote into `ledger`, in order; none when it has none yet."""
    try:
        with open(ledger, encoding="utf-8") as file:
            return [line.rstrip("\n") for line in file if line.endswith("\n")]
    except FileNotFoundError:
        return []

"""Stand-in receipt renderer, given to workers through DUDIZIRIVO_RENDERER.

Each "file" holds the number, the job, the seller and the void reason as JSON. A job for HANG_BUYER hangs the first
time (leaving the worker's pid in the file named by HANG_MARKER_VARIABLE) so that a test can kill
the worker mid-job; one for KILLING_BUYER ends the worker's process every time, like a renderer
crashing on it; RENDER_DELAY_VARIABLE slows every render down.
"""

import json
import os
import time

from dudizirivo.receipts.receipt_contract import WARNING_BUYER_TAX_ID_CHECK

HANG_BUYER = "hang-once"
KILLING_BUYER = "kills-its-worker"
KILLED_EXIT = 3
HANG_MARKER_VARIABLE = "FAKE_RENDERER_HANG_MARKER"
RENDER_DELAY_VARIABLE = "FAKE_RENDERER_DELAY"
WARNING = "統一編號 檢查碼不符"
WARN_BUYER = "warn-me"


def render_receipt(job, number, seller, pdf_path, png_path, void_reason=None):
    if job["買受人"] == HANG_BUYER:
        _hang_the_first_time()
    if job["買受人"] == KILLING_BUYER:
        os._exit(KILLED_EXIT)
    time.sleep(float(os.environ.get(RENDER_DELAY_VARIABLE, "0")))
    record = json.dumps(
        {"number": number, "job": job, "seller": seller, "void_reason": void_reason}, ensure_ascii=False
    )
    for path in (pdf_path, png_path):
        with open(path, "w", encoding="utf-8") as file:
            file.write(record)
    return [(WARNING_BUYER_TAX_ID_CHECK, WARNING)] if job["買受人"] == WARN_BUYER else []


def read_receipt(path) -> dict:
    with open(path, encoding="utf-8") as file:
        return json.load(file)


def _hang_the_first_time():
    marker = os.environ[HANG_MARKER_VARIABLE]
    try:
        with open(marker, "x") as file:
            file.write(str(os.getpid()))
    except FileExistsError:
        return
    time.sleep(3600)


STAND_IN = f"{__name__}:{render_receipt.__name__}"

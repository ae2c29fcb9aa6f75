"""Runs the checks side by side, each on a thread of its own, and waits for them no longer than
DEADLINE_S: each check limits its own waits, and this deadline catches a wait one of them could
not limit (a session bus that stops answering after the greeting, say). A check still running
then is reported as not answering; its thread is a daemon and ends with the process."""

import threading
import time

from .checks import Check
from .findings import Finding, missing

DEADLINE_S = 15.0


def run_checks(checks: tuple[Check, ...], deadline_s: float = DEADLINE_S) -> list[Finding]:
    found: dict[int, Finding] = {}
    threads = []
    for index, check in enumerate(checks):
        thread = threading.Thread(target=_run_one, args=(check, index, found), name=f"doctor-{index}", daemon=True)
        thread.start()
        threads.append(thread)
    end = time.monotonic() + deadline_s
    for thread in threads:
        thread.join(max(0.0, end - time.monotonic()))
    late = missing(f"在 {deadline_s:g} 秒內沒有結果。", "請稍後再執行一次 dudizirivo doctor；仍然如此時，請重新開機。")
    return [found.get(index, late) for index in range(len(checks))]


def _run_one(check: Check, index: int, found: dict[int, Finding]) -> None:
    try:
        found[index] = check.run()
    except Exception as error:
        # A check that breaks is told like a part that is missing; the others still report.
        found[index] = missing(f"檢查時發生錯誤（{error!r}）。")

"""Stopping the helper processes that tests start (servers, schedulers)."""

import subprocess

STOP_TIMEOUT_S = 10


def stop(process: subprocess.Popen) -> None:
    """Asks `process` to end, and kills it when it has not within STOP_TIMEOUT_S."""
    process.terminate()
    try:
        process.wait(STOP_TIMEOUT_S)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()

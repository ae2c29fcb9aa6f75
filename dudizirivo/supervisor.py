"""Keeps one receipt worker running: a worker that dies is replaced, a bounded number of times."""

import collections
import sys
import threading
import time

from .channels import END, RECEIPT
from .worker import run_worker

MAX_RESTARTS = 5
RESTART_WINDOW_SECONDS = 60.0


class WorkerSupervisor:
    def __init__(self, context, queues, events, folders, log):
        self._context, self._folders, self._log = context, folders, log
        self._jobs, self._busy, self._ended = queues[RECEIPT], events[RECEIPT], events[END]
        self._restarts = collections.deque()
        self._finished = False
        self._process = None
        self._thread = threading.Thread(target=self._watch, name="worker-supervisor", daemon=True)

    def start(self) -> None:
        self._process = self._spawn()
        self._thread.start()

    @property
    def worker_pid(self) -> int | None:
        return self._process.pid

    def wait(self, timeout: float | None = None) -> bool:
        """Waits until the worker has finished every queued job (True), supervision gave up or
        `timeout` seconds passed (False)."""
        self._thread.join(timeout)
        return self._finished

    def _spawn(self):
        # A daemon, so that a host that fails on its way out does not wait for it; jobs it holds
        # then stay in the journal for the next start.
        process = self._context.Process(
            target=run_worker, args=(self._jobs, self._busy, self._folders), name="receipt-worker", daemon=True
        )
        process.start()
        return process

    def _watch(self) -> None:
        while True:
            self._process.join()
            exit_code = self._process.exitcode
            if exit_code == 0:
                self._finished = True
                return
            self._busy.clear()
            self._free_queue_read_lock()
            if not self._may_restart():
                self._give_up(
                    f"the receipt worker stopped {MAX_RESTARTS + 1} times within {RESTART_WINDOW_SECONDS:.0f} s "
                    f"(last exit code {exit_code})"
                )
                return
            self._log.warning(
                "receipt worker %d stopped (exit code %s); starting a new one", self._process.pid, exit_code
            )
            if self._ended.is_set():
                # The window has closed; the final None may have gone with the dead worker. A second
                # one after it is never read.
                self._jobs.put(None)
            try:
                self._process = self._spawn()
            except Exception as error:
                # Nothing is left to supervise; the host keeps the queued jobs once the window closes.
                self._give_up(f"a new receipt worker could not be started ({error!r})")
                return

    def _give_up(self, reason: str) -> None:
        message = f"{reason}; no more receipts are made in this run. Queued jobs are kept for the next start."
        self._log.error(message)
        print(f"dudizirivo: {message}", file=sys.stderr)

    def _may_restart(self) -> bool:
        now = time.monotonic()
        while self._restarts and now - self._restarts[0] > RESTART_WINDOW_SECONDS:
            self._restarts.popleft()
        if len(self._restarts) >= MAX_RESTARTS:
            return False
        self._restarts.append(now)
        return True

    def _free_queue_read_lock(self) -> None:
        # A worker killed while it waited in get() dies holding the queue's read lock, and the
        # next worker would wait for that lock forever. The dead worker was the only reader, so
        # the lock is free or orphaned: take it when free, then release it either way.
        read_lock = self._jobs._rlock
        read_lock.acquire(block=False)
        read_lock.release()

"""Keeps one receipt worker running: a worker that dies is replaced, a bounded number of times.

The host journals every job the window queues before any worker sees it, and then tells the
worker the job's journal entry. A worker killed at any moment thus loses no job: its successor
renders everything still pending. Each worker gets a queue of its own, because one killed while
it read from a queue can leave half a message in it.
"""

import collections
import sys
import threading
import time

from .atomic_write import remove_partials_of
from .channels import RECEIPT
from .journal import Journal
from .worker import run_worker

MAX_RESTARTS = 5
RESTART_WINDOW_SECONDS = 60.0
# After giving up on the worker, how long to wait for jobs still on their way from the window.
DRAIN_WAIT_SECONDS = 2.0


class WorkerSupervisor:
    def __init__(self, context, queues, events, folders, log):
        self._context, self._folders, self._log = context, folders, log
        self._jobs, self._busy = queues[RECEIPT], events[RECEIPT]
        self._journal = Journal(folders, log)
        # Held while a job is journaled and announced, and while a new worker takes over: every
        # entry is then either pending when the new worker starts or announced to it.
        self._handover = threading.Lock()
        self._entries = None  # the current worker's queue of entry ids
        self._window_closed = False
        self._restarts = collections.deque()
        self._finished = False
        self._process = None
        self._relay = threading.Thread(target=self._relay_jobs, name="job-relay", daemon=True)
        self._thread = threading.Thread(target=self._watch, name="worker-supervisor", daemon=True)

    def start(self) -> None:
        with self._handover:
            self._process = self._spawn()
        self._relay.start()
        self._thread.start()

    @property
    def worker_pid(self) -> int | None:
        return self._process.pid

    def wait(self, timeout: float | None = None) -> bool:
        """Waits until the worker has finished every queued job (True), supervision gave up or
        `timeout` seconds passed (False); then the jobs the window queued are still journaled."""
        self._thread.join(timeout)
        if not self._finished:
            self._relay.join(DRAIN_WAIT_SECONDS)
        return self._finished

    def _relay_jobs(self) -> None:
        while True:
            job = self._jobs.get()
            with self._handover:
                if job is None:
                    self._window_closed = True
                    self._entries.put(None)
                    return
                try:
                    entry = self._journal.add(job)
                except (OSError, TypeError, ValueError) as error:
                    # Without a journal entry there is no safe place for the job; the log line keeps
                    # all of it so that it can be redone by hand.
                    self._log.error("receipt job could not be kept in the journal (%s); not rendered: %r", error, job)
                    continue
                self._entries.put(entry.id)

    def _spawn(self):
        """Starts a worker with a new queue; called holding the handover lock."""
        entries = self._context.Queue()
        # Whatever is left in a queue is pending in the journal too; the host must not wait at exit
        # to push it into a pipe that nobody reads.
        entries.cancel_join_thread()
        if self._window_closed:
            entries.put(None)
        # A daemon, so that a host that fails on its way out does not wait for it; jobs it holds
        # then stay in the journal for the next start.
        process = self._context.Process(
            target=run_worker, args=(entries, self._busy, self._folders), name="receipt-worker", daemon=True
        )
        process.start()
        self._entries = entries
        return process

    def _watch(self) -> None:
        while True:
            self._process.join()
            exit_code = self._process.exitcode
            if exit_code == 0:
                self._finished = True
                return
            self._busy.clear()
            for folder in (self._folders.data, self._folders.pending, self._folders.failed):
                remove_partials_of(self._process.pid, folder)
            if not self._may_restart():
                self._give_up(
                    f"the receipt worker stopped {MAX_RESTARTS + 1} times within {RESTART_WINDOW_SECONDS:.0f} s "
                    f"(last exit code {exit_code})"
                )
                return
            self._log.warning(
                "receipt worker %d stopped (exit code %s); starting a new one", self._process.pid, exit_code
            )
            try:
                with self._handover:
                    self._process = self._spawn()
            except Exception as error:
                # Nothing is left to supervise; the jobs stay in the journal for the next start.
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

"""Keeps one receipt worker running: a worker that dies is replaced, a bounded number of times.

The host records every job the window queues in the register before any worker sees it, and then
tells the worker the job's id. A worker killed at any moment thus loses no job: its successor
renders everything still pending. Each worker gets a queue and an outcome pipe of its own, because
one killed while it used them can leave half a message in them.

A job the register cannot take (a full or read-only disk) is kept here and recorded as soon as the
register takes it again; the person is told at once, and again when it is recorded.

The window sets the busy event before it hands a job over, and drops presses while it is set; the
worker clears it after each job. Here it is cleared for a job that no worker takes now, and when a
worker dies.
"""

import collections
import queue
import sys
import threading
import time

from ..notifications.wording import recorded_again_notice, unrecorded_notice, worker_gave_up_notice
from ..receipts.outcomes import OutcomeDispatcher
from ..receipts.receipt_contract import CHANNEL_RECEIPT
from ..register.journal import Journal
from ..register.store import ReceiptStore, StoreError
from .worker import JOBS_LEFT_EXIT, run_worker

MAX_RESTARTS = 5
RESTART_WINDOW_SECONDS = 60.0
# After giving up on the worker, how long to wait for jobs still on their way from the window.
DRAIN_WAIT_SECONDS = 2.0
# How often jobs the register could not take are offered to it again.
RECORD_RETRY_SECONDS = 2.0
_NO_JOB = object()


class WorkerSupervisor:
    """`tell(notice)` shows the person a notification; `host_run` is this start's number in the
    register, which its workers carry."""

    def __init__(
        self, context, queues, events, folders, store: ReceiptStore, outcomes: OutcomeDispatcher, log, tell, host_run
    ):
        self._context, self._folders, self._outcomes, self._log = context, folders, outcomes, log
        self._tell, self._host_run = tell, host_run
        self._jobs, self._busy = queues[CHANNEL_RECEIPT], events[CHANNEL_RECEIPT]
        self._journal = Journal(store)
        # Held while a job is recorded and announced, and while a new worker takes over: every
        # job is then either pending when the new worker starts or announced to it.
        self._handover = threading.Lock()
        self._job_ids = None  # the current worker's queue of job ids
        self._window_closed = False
        self._unrecorded = collections.deque()
        self._told_unrecorded = False
        self._gave_up = False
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
    def gave_up(self) -> bool:
        """Whether supervision gave up on the worker (and told the person so)."""
        return self._gave_up

    @property
    def worker_pid(self) -> int | None:
        return self._process.pid

    def wait(self, timeout: float | None = None) -> bool:
        """Waits until the worker has finished every queued job (True), supervision gave up or
        `timeout` seconds passed (False); then the jobs the window queued are still pending."""
        self._thread.join(timeout)
        if not self._finished:
            self._relay.join(DRAIN_WAIT_SECONDS)
        return self._finished

    def unrecorded_jobs(self) -> list[dict]:
        """The jobs from the window that the register has not taken, once the window is closed."""
        with self._handover:
            return list(self._unrecorded)

    def close(self) -> None:
        """Ends the job queue's feeder thread once the worker has read everything; called after
        `wait`. Left to the interpreter's exit, that thread could be stopped half-way through
        unlinking the queue's semaphores, which multiprocessing then reports as leaked."""
        if self._finished:
            self._job_ids.close()
            self._job_ids.join_thread()
        else:
            self._job_ids.cancel_join_thread()

    def _relay_jobs(self) -> None:
        while True:
            try:
                job = self._jobs.get(timeout=RECORD_RETRY_SECONDS if self._unrecorded else None)
            except queue.Empty:
                job = _NO_JOB
            with self._handover:
                from_window = job is not _NO_JOB and job is not None
                if from_window:
                    self._unrecorded.append(job)
                if not self._record_waiting_jobs() and from_window:
                    # The window set the busy event for this job, which no worker takes now; left
                    # set, it would drop every later press.
                    self._busy.clear()
                if job is None:
                    self._window_closed = True
                    self._job_ids.put(None)
                    return

    def _record_waiting_jobs(self) -> bool:
        """Records the jobs the register has not taken yet, in the order they came, and announces
        them to the worker; False when some job reached no worker (kept, not storable, or no worker
        after giving up). Called holding the handover lock."""
        recorded = 0
        dropped = False
        while self._unrecorded:
            job = self._unrecorded[0]
            try:
                job_id = self._journal.add(job)
            except StoreError as error:
                if not self._told_unrecorded:
                    self._log.error(
                        "receipt jobs cannot be recorded in the register (%s); kept until it takes them", error.reason
                    )
                    self._tell(unrecorded_notice(len(self._unrecorded), error.message))
                    self._told_unrecorded = True
                return False
            except (TypeError, ValueError) as error:
                # Not storable as JSON: the window never sends such a job. The log line keeps all of
                # it so that it can be redone by hand.
                self._log.error("receipt job cannot be stored (%s); not rendered: %r", error, job)
                self._unrecorded.popleft()
                dropped = True
                continue
            self._unrecorded.popleft()
            self._job_ids.put(job_id)
            recorded += 1
        if self._told_unrecorded:
            self._log.info("the register takes jobs again; %d kept jobs recorded", recorded)
            self._tell(recorded_again_notice(recorded))
            self._told_unrecorded = False
        if recorded and self._gave_up:
            self._tell_gave_up()
        return not dropped and not self._gave_up

    def _spawn(self):
        """Starts a worker with a new queue; called holding the handover lock."""
        job_ids = self._context.Queue()
        if self._window_closed:
            job_ids.put(None)
        outcomes, outcomes_sent = self._context.Pipe(duplex=False)
        # A daemon, so that a host that fails on its way out does not wait for it; jobs it holds
        # then stay pending for the next start.
        process = self._context.Process(
            target=run_worker,
            args=(job_ids, self._busy, outcomes_sent, self._folders, self._host_run),
            name="receipt-worker",
            daemon=True,
        )
        try:
            process.start()
        finally:
            # The worker has its own copy now; the pipe ends when the worker does.
            outcomes_sent.close()
        self._outcomes.listen(outcomes)
        self._job_ids = job_ids
        return process

    def _watch(self) -> None:
        while True:
            self._process.join()
            exit_code = self._process.exitcode
            if exit_code == 0:
                self._finished = True
                return
            if exit_code == JOBS_LEFT_EXIT:
                # The register would not take the jobs' outcomes; a new worker would fare no better.
                self._log.error("the receipt worker ended with jobs it could not record; they stay pending")
                return
            self._busy.clear()
            # Whatever is left in the dead worker's queue is pending in the register too; the host
            # must not wait at exit to push it into a pipe that nobody reads.
            self._job_ids.cancel_join_thread()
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
                # Nothing is left to supervise; the jobs stay pending for the next start.
                self._give_up(f"a new receipt worker could not be started ({error!r})")
                return

    def _give_up(self, reason: str) -> None:
        message = f"{reason}; no more receipts are made in this run. Queued jobs are kept for the next start."
        self._log.error(message)
        print(f"dudizirivo: {message}", file=sys.stderr)
        with self._handover:
            self._gave_up = True
            self._tell_gave_up()

    def _tell_gave_up(self) -> None:
        try:
            waiting = len(self._journal.pending())
        except StoreError:
            waiting = None
        self._tell(worker_gave_up_notice(waiting))

    def _may_restart(self) -> bool:
        now = time.monotonic()
        while self._restarts and now - self._restarts[0] > RESTART_WINDOW_SECONDS:
            self._restarts.popleft()
        if len(self._restarts) >= MAX_RESTARTS:
            return False
        self._restarts.append(now)
        return True

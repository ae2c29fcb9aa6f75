"""The receipt worker process: renders the jobs pending in the register, then each job whose id the
host announces, until the final None, holding the busy event set while it works on each one, and
telling the host the id of every job it has finished.

A worker lives only as long as its host: it stops as soon as the host is gone, and it changes the
register only while its host's start is the latest one. It waits for a worker of an earlier start
that is still alive to stop before it renders anything.
"""

import contextlib
import multiprocessing
import multiprocessing.connection
import os
import queue
import signal
import threading

from ..files.folders import Folders
from ..files.logs import WORKER_LOG, open_log
from ..receipts.receipt_maker import ReceiptMaker, RegisterUnwritable
from ..receipts.rendering import load_renderer
from ..receipts.seller_profile import SellerProfile
from ..register.actions import undo_interrupted_voids
from ..register.journal import Journal, Superseded, host_run_of
from ..register.locks import worker_lock
from ..register.store import ReceiptStore, StoreError
from .close_signals import CLOSE_SIGNALS, HANG_UP_SIGNALS

# How often an idle worker looks for the next job id.
JOB_WAIT_SECONDS = 1.0
# Exit status of a worker that cannot open the register; the supervisor tries a new one.
NO_REGISTER_EXIT = 4
# Exit status of a worker whose host is gone or was followed by a newer start.
RUN_OVER_EXIT = 5
# Exit status of a worker that reached the end of the jobs with some it could not record as done.
JOBS_LEFT_EXIT = 6


def run_worker(job_ids, busy, outcomes, folders: Folders, host_run: int) -> None:
    """Process entry point; `job_ids` is this worker's queue of job ids, `busy` the event
    "get_receipt", `outcomes` the sending end of a pipe to the host, `host_run` the number of the
    host's start in the register."""
    for close_signal in CLOSE_SIGNALS + HANG_UP_SIGNALS:
        signal.signal(close_signal, signal.SIG_IGN)
    log = open_log(folders.log, WORKER_LOG)
    host = multiprocessing.parent_process()
    if host is not None:
        threading.Thread(target=_stop_with_host, args=(host, log), name="host-watch", daemon=True).start()
    log.info("receipt worker started")
    profile = SellerProfile(folders.seller_profile, log)
    profile.create_if_missing()
    with worker_lock(folders.receipt_store):
        try:
            store = ReceiptStore(folders.receipt_store)
        except StoreError as error:
            log.error("the receipt worker cannot open the register: %s", error.reason)
            raise SystemExit(NO_REGISTER_EXIT) from error
        journal = Journal(store, fence=_run_fence(host_run, host))
        render = _renderer(log)
        maker = ReceiptMaker(journal, profile, render, log)
        try:
            _work(maker, store, render, job_ids, busy, outcomes, host, log)
        except Superseded as over:
            log.warning("receipt worker stopped: %s (its jobs stay pending in the register)", over)
            raise SystemExit(RUN_OVER_EXIT) from over
    log.info("receipt worker stopped: no more jobs")


def _work(maker: ReceiptMaker, store: ReceiptStore, render, job_ids, busy, outcomes, host, log) -> None:
    try:
        undo_interrupted_voids(store, render, log)
    except Exception:
        # A void left to finish must not keep the waiting receipts from being made.
        log.exception("interrupted voids could not be looked at")
    # Jobs the register could not take a change of (a full disk): tried again while the worker
    # waits, so that freeing space lets them through in this run.
    stuck: list[int] = []
    for entry in maker.journal.pending():
        log.info("rendering receipt job %d found pending", entry.id)
        _make(maker, entry.id, outcomes, busy, stuck, log)
    put_back = PutBack(maker.journal, log)
    for job_id in _until_end(job_ids, host):
        _make_all(
            maker, [*stuck, *([job_id] if job_id is not None else put_back.new_ones())], outcomes, busy, stuck, log
        )
    # Jobs put back as the window closed too: the host takes this worker's end for all done.
    _make_all(maker, [*stuck, *put_back.new_ones()], outcomes, busy, stuck, log)
    if stuck:
        log.error("receipt jobs %s stay pending: the register cannot be written; the next start renders them", stuck)
        raise SystemExit(JOBS_LEFT_EXIT)


def _make_all(maker: ReceiptMaker, job_ids: list[int], outcomes, busy, stuck: list[int], log) -> None:
    for job_id in dict.fromkeys(job_ids):
        if job_id in stuck:
            stuck.remove(job_id)
        _make(maker, job_id, outcomes, busy, stuck, log)


def _make(maker: ReceiptMaker, job_id: int, outcomes, busy, stuck: list[int], log) -> None:
    with _one_job(busy, log):
        try:
            # None once done: it was among the pending jobs found at the start, say.
            entry = maker.journal.entry(job_id)
            if entry is not None and maker.finish(entry):
                outcomes.send(job_id)
        except (RegisterUnwritable, StoreError):
            stuck.append(job_id)


class PutBack:
    """The jobs put back (a retry from a notification or the command line) while this worker runs.

    Each is taken once while it waits: a render that begins counts an attempt and takes the job
    out of `untried`, so a job that broke the worker is left to the next worker's count of
    unfinished renders; one that stays waiting with no render begun (the register refused it, or
    an error before the render) is not gone round here every second: the stuck list tries the
    register's refusals again. Once the job has left `untried` it may be taken again."""

    def __init__(self, journal: Journal, log):
        self._journal, self._log = journal, log
        self._taken: set[int] = set()
        self._problem = None

    def new_ones(self) -> list[int]:
        try:
            untried = self._journal.untried()
        except StoreError as error:
            # The jobs stay pending; they are looked for again at the next idle moment.
            if error.reason != self._problem:
                self._log.warning("jobs put back cannot be looked for now (%s)", error.reason)
            self._problem = error.reason
            return []
        self._problem = None
        waiting = {entry.id for entry in untried}
        self._taken &= waiting
        new = [entry.id for entry in untried if entry.id not in self._taken]
        for job_id in new:
            self._log.info("rendering receipt job %d found waiting with no render begun (put back, say)", job_id)
        self._taken |= set(new)
        return new


def _stop_with_host(host, log) -> None:
    """Ends this process the moment its host is gone: a worker that outlived a killed host would go
    on rendering jobs that the next start renders too."""
    multiprocessing.connection.wait([host.sentinel])
    log.warning("the host process is gone; the receipt worker stops (its jobs stay pending in the register)")
    # At once, from this thread, whatever the main thread does: a render or a transaction cut off
    # here leaves the register as before it, and the next worker removes half-written files.
    os._exit(RUN_OVER_EXIT)


def _run_fence(host_run: int, host):
    def fence(database) -> None:
        if host is not None and not host.is_alive():
            raise Superseded("the host process is gone")
        latest = host_run_of(database)
        if latest != host_run:
            raise Superseded(f"the program was started again (start {latest}; this worker belongs to {host_run})")

    return fence


def _renderer(log):
    try:
        return load_renderer()
    except ImportError as error:
        log.error("the receipt renderer is not available (%s); jobs are set aside as failed", error)
        message = f"the receipt renderer is not available ({error})"

        def unavailable(*_, **__):
            raise RuntimeError(message)

        return unavailable


def _until_end(job_ids, host):
    """The announced job ids until the final None, and None each time none came for a while."""
    while True:
        try:
            job_id = job_ids.get(timeout=JOB_WAIT_SECONDS)
        except queue.Empty:
            if host is not None and not host.is_alive():
                return
            yield None
            continue
        if job_id is None:
            return
        yield job_id


@contextlib.contextmanager
def _one_job(busy, log):
    """Holds the busy event set during one job; an error the job did not handle is logged."""
    busy.set()
    try:
        yield
    except Superseded:
        raise
    except Exception:
        # The job stays pending in the register, to be redone when a worker next starts; this one
        # goes on.
        log.exception("unexpected error on a receipt job in worker %d", os.getpid())
    finally:
        busy.clear()

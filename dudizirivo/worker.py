"""The receipt worker process: renders the jobs pending in the register, then each job whose id the
host announces, until the final None, holding the busy event set while it works on each one, and
telling the host the id of every job it has finished."""

import contextlib
import multiprocessing
import os
import queue
import signal

from .close_signals import CLOSE_SIGNALS, HANG_UP_SIGNALS
from .folders import Folders
from .logs import WORKER_LOG, open_log
from .receipt_maker import ReceiptMaker
from .register.journal import Journal
from .register.store import ReceiptStore, StoreError
from .rendering import load_renderer
from .seller_profile import SellerProfile

# How often an idle worker checks that the host is still there; a worker outliving its host
# would wait for jobs forever.
HOST_CHECK_SECONDS = 1.0
# Exit status of a worker that cannot open the register; the supervisor tries a new one.
NO_REGISTER_EXIT = 4


def run_worker(job_ids, busy, outcomes, folders: Folders) -> None:
    """Process entry point; `job_ids` is this worker's queue of job ids, `busy` the event
    "get_receipt", `outcomes` the sending end of a pipe to the host."""
    for close_signal in CLOSE_SIGNALS + HANG_UP_SIGNALS:
        signal.signal(close_signal, signal.SIG_IGN)
    log = open_log(folders.log, WORKER_LOG)
    log.info("receipt worker started")
    profile = SellerProfile(folders.seller_profile, log)
    profile.create_if_missing()
    try:
        store = ReceiptStore(folders.receipt_store)
    except StoreError as error:
        log.error("the receipt worker cannot open the register: %s", error.reason)
        raise SystemExit(NO_REGISTER_EXIT) from error
    maker = ReceiptMaker(Journal(store), profile, _renderer(log), log)

    for entry in maker.journal.pending():
        log.info("rendering receipt job %d found pending", entry.id)
        with _one_job(busy, log):
            _make(maker, entry, outcomes)
    for job_id in _until_end(job_ids, log):
        with _one_job(busy, log):
            # None when it was among the pending jobs above.
            entry = maker.journal.entry(job_id)
            if entry is not None:
                _make(maker, entry, outcomes)
    log.info("receipt worker stopped: no more jobs")


def _make(maker: ReceiptMaker, entry, outcomes) -> None:
    if maker.finish(entry):
        outcomes.send(entry.id)


def _renderer(log):
    try:
        return load_renderer()
    except ImportError as error:
        log.error("the receipt renderer is not available (%s); jobs are set aside as failed", error)
        message = f"the receipt renderer is not available ({error})"

        def unavailable(*_):
            raise RuntimeError(message)

        return unavailable


def _until_end(job_ids, log):
    host = multiprocessing.parent_process()
    while True:
        try:
            job_id = job_ids.get(timeout=HOST_CHECK_SECONDS)
        except queue.Empty:
            if host is not None and not host.is_alive():
                log.warning("the host process is gone; stopping (its jobs stay pending in the register)")
                return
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
    except Exception:
        # The job stays pending in the register, to be redone when a worker next starts; this one
        # goes on.
        log.exception("unexpected error on a receipt job in worker %d", os.getpid())
    finally:
        busy.clear()

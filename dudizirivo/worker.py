"""The receipt worker process: renders the jobs pending in the journal, then each job whose entry
the host announces, until the final None, holding the busy event set while it works on each one."""

import contextlib
import multiprocessing
import os
import queue
import signal

from .folders import Folders
from .journal import Journal
from .logs import WORKER_LOG, open_log
from .receipt_maker import ReceiptMaker
from .receipt_numbers import ReceiptNumbers
from .rendering import load_renderer
from .seller_profile import SellerProfile

# How often an idle worker checks that the host is still there; a worker outliving its host
# would wait for jobs forever.
HOST_CHECK_SECONDS = 1.0


def run_worker(entry_ids, busy, folders: Folders) -> None:
    """Process entry point; `entry_ids` is this worker's queue of journal entries, `busy` the
    event "get_receipt"."""
    # Ctrl+C reaches every process of the terminal; the host answers it by closing the window, and
    # the worker stops only at the final None, after the jobs queued before it.
    signal.signal(signal.SIGINT, signal.SIG_IGN)
    log = open_log(folders.log, WORKER_LOG)
    log.info("receipt worker started")
    profile = SellerProfile(folders.seller_profile, log)
    profile.create_if_missing()
    maker = ReceiptMaker(Journal(folders, log), ReceiptNumbers(folders.receipt_numbers), profile, _renderer(log), log)
    for entry in maker.journal.pending():
        log.info("rendering receipt job %s found pending", entry.id)
        with _one_job(busy, log):
            maker.finish(entry)
    for entry_id in _until_end(entry_ids, log):
        with _one_job(busy, log):
            # None when it was among the pending jobs above.
            entry = maker.journal.entry(entry_id)
            if entry is not None:
                maker.finish(entry)
    log.info("receipt worker stopped: no more jobs")


def _renderer(log):
    try:
        return load_renderer()
    except ImportError as error:
        log.error("the receipt renderer is not available (%s); jobs go to the failed folder", error)
        message = f"the receipt renderer is not available ({error})"

        def unavailable(*_):
            raise RuntimeError(message)

        return unavailable


def _until_end(entry_ids, log):
    host = multiprocessing.parent_process()
    while True:
        try:
            entry_id = entry_ids.get(timeout=HOST_CHECK_SECONDS)
        except queue.Empty:
            if host is not None and not host.is_alive():
                log.warning("the host process is gone; stopping (its jobs stay in the journal)")
                return
            continue
        if entry_id is None:
            return
        yield entry_id


@contextlib.contextmanager
def _one_job(busy, log):
    """Holds the busy event set during one job; an error the job did not handle is logged."""
    busy.set()
    try:
        yield
    except Exception:
        # The job stays in the journal, to be redone when a worker next starts; this one goes on.
        log.exception("unexpected error on a receipt job in worker %d", os.getpid())
    finally:
        busy.clear()

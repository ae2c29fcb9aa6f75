"""A supervised receipt worker with the host's channels, but no window."""

import contextlib
import multiprocessing
import os
import signal

from dudizirivo.files.folders import Folders
from dudizirivo.files.logs import HOST_LOG, open_log
from dudizirivo.processes.channels import make_channels, send_end_signals
from dudizirivo.processes.supervisor import WorkerSupervisor
from dudizirivo.receipts.outcomes import OutcomeDispatcher
from dudizirivo.receipts.receipt_contract import CHANNEL_END, CHANNEL_RECEIPT
from dudizirivo.register.journal import Journal
from dudizirivo.register.store import ReceiptStore

WORKER_TIMEOUT_S = 120
# Windows has no SIGKILL; os.kill ends the process there with TerminateProcess for any signal.
KILL = getattr(signal, "SIGKILL", signal.SIGTERM)


class WorkerRun:
    """`outcomes` collects the outcome of every job the worker finishes, `notices` every
    notification the supervisor shows."""

    def __init__(self, folders: Folders):
        context = multiprocessing.get_context("spawn")
        self.queues, self.events = make_channels(context)
        self.busy = self.events[CHANNEL_RECEIPT]
        self.log = log = open_log(folders.log, HOST_LOG)
        self.store = ReceiptStore(folders.receipt_store)
        self.outcomes, self.notices = [], []
        self.dispatcher = OutcomeDispatcher(self.store, log, [self.outcomes.append])
        self.supervisor = WorkerSupervisor(
            context,
            self.queues,
            self.events,
            folders,
            self.store,
            self.dispatcher,
            log,
            self.notices.append,
            Journal(self.store).begin_host_run(),
        )
        self.supervisor.start()

    def put(self, job):
        self.queues[CHANNEL_RECEIPT].put(job)

    def close_and_wait(self) -> bool:
        """Sends the window's end signals; True once the worker has finished every job."""
        send_end_signals(self.queues, self.events)
        finished = self.supervisor.wait(WORKER_TIMEOUT_S)
        self.dispatcher.close()
        return finished

    def stop(self):
        if not self.events[CHANNEL_END].is_set():
            send_end_signals(self.queues, self.events)
        if not self.supervisor.wait(10):
            # Gone already when supervision gave up on it.
            with contextlib.suppress(ProcessLookupError):
                os.kill(self.supervisor.worker_pid, KILL)
        self.dispatcher.close()
        self.store.close()
        for handler in self.log.handlers:
            handler.close()

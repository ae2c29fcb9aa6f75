"""After each job the host reads from the register what became of it and hands the outcome to the
registered handlers (a log line; notifications, opening or printing the receipt), on a thread of
its own: neither the window nor the next receipt waits for a handler."""

import queue
import threading
from collections.abc import Callable

from ..register.records import Outcome
from ..register.store import ReceiptStore, StoreError

Handler = Callable[[Outcome], None]
# How long the host, on its way out, lets the handlers finish the last outcomes.
DRAIN_TIMEOUT_S = 10.0


class OutcomeDispatcher:
    def __init__(self, store: ReceiptStore, log, handlers: list[Handler] = ()):
        self._store, self._log = store, log
        # Each runs after every job; what it raises is logged.
        self._handlers = list(handlers)
        self._job_ids = queue.Queue()
        self._listeners: list[threading.Thread] = []
        self._thread = threading.Thread(target=self._dispatch, name="outcomes", daemon=True)
        self._thread.start()

    def listen(self, connection) -> None:
        """Takes job ids from a worker's pipe until the worker closes it or dies."""
        listener = threading.Thread(target=self._listen, args=(connection,), name="outcome-listener", daemon=True)
        self._listeners.append(listener)
        listener.start()

    def close(self, timeout: float = DRAIN_TIMEOUT_S) -> None:
        """Once the workers are gone: handles the outcomes still on their way, then stops."""
        for listener in self._listeners:
            listener.join(timeout)
        self._job_ids.put(None)
        self._thread.join(timeout)

    def _listen(self, connection) -> None:
        with connection:
            while True:
                try:
                    job_id = connection.recv()
                except (EOFError, OSError):
                    return
                except Exception as error:
                    # A worker killed in the middle of a send leaves half a message; its successor
                    # has a pipe of its own.
                    self._log.warning("outcome pipe of a stopped worker unreadable (%r)", error)
                    return
                self._job_ids.put(job_id)

    def _dispatch(self) -> None:
        while (job_id := self._job_ids.get()) is not None:
            try:
                outcome = self._store.outcome(job_id)
            except (StoreError, LookupError) as error:
                self._log.error("outcome of receipt job %s cannot be read (%s)", job_id, error)
                continue
            for handler in list(self._handlers):
                try:
                    handler(outcome)
                except Exception:
                    # One handler's fault must not keep the others, or later outcomes, from running.
                    self._log.exception("outcome handler %r failed on receipt job %s", handler, job_id)


def log_outcome(log) -> Handler:
    """A handler that writes each outcome to `log`."""

    def write(outcome: Outcome) -> None:
        if outcome.failure is None:
            log.info("receipt job %d: %s %s", outcome.job_id, outcome.state, outcome.number)
        else:
            log.warning("receipt job %d: %s (%s)", outcome.job_id, outcome.state, outcome.failure.kind)

    return write

"""One daemon thread doing queued work in order, so that slow work (a notification service that
answers late, a printer) never holds up the thread that hands it over."""

import queue
import threading
from collections.abc import Callable


class SerialWorker:
    def __init__(self, name: str, log):
        self._log, self._tasks = log, queue.Queue()
        self._thread = threading.Thread(target=self._run, name=name, daemon=True)
        self._thread.start()

    def do(self, task: Callable[[], None]) -> None:
        self._tasks.put(task)

    def close(self, timeout: float) -> None:
        """Lets the queued work finish within `timeout` seconds; what is left then is dropped."""
        self._tasks.put(None)
        self._thread.join(timeout)

    def _run(self) -> None:
        while (task := self._tasks.get()) is not None:
            try:
                task()
            except Exception:
                # One task's fault must not stop the ones after it; the log keeps the traceback.
                self._log.exception("queued task %r failed", task)

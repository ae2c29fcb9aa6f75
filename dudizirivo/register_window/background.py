"""Runs slow work (printing, rendering a void receipt again, exporting) off the window's thread and
hands the result back on it, so the window keeps answering meanwhile."""

import queue
import threading
from collections.abc import Callable
from typing import Any

POLL_MS = 40


class Background:
    def __init__(self, window):
        self._window = window
        self._finished: queue.Queue = queue.Queue()
        self._running = 0

    @property
    def busy(self) -> bool:
        return self._running > 0

    def run(
        self, work: Callable[[], Any], on_done: Callable[[Any], None], on_error: Callable[[BaseException], None]
    ) -> None:
        """Calls `work()` on a thread of its own, then `on_done(result)` or `on_error(error)` on the
        window's thread."""
        self._running += 1
        threading.Thread(target=self._work, args=(work, on_done, on_error), daemon=True).start()
        if self._running == 1:
            self._window.after(POLL_MS, self._poll)

    def _work(self, work, on_done, on_error) -> None:
        try:
            result = work()
        except BaseException as error:  # handed to the window's thread, which shows it
            self._finished.put((on_error, error))
        else:
            self._finished.put((on_done, result))

    def _poll(self) -> None:
        finished = []
        while not self._finished.empty():
            finished.append(self._finished.get_nowait())
        self._running -= len(finished)
        if self._running:
            self._window.after(POLL_MS, self._poll)
        for callback, value in finished:
            callback(value)

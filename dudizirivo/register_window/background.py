"""Runs slow work (printing, rendering a void receipt again, exporting) off the window's thread and
hands the result back on it, so the window keeps answering meanwhile. Other threads (the watcher of
an opened viewer) hand their news over the same way."""

import queue
import threading
from collections.abc import Callable
from typing import Any

BUSY_POLL_MS = 40
# News from a watcher may come at any time; looking for it this often costs next to nothing.
IDLE_POLL_MS = 250


class Background:
    def __init__(self, window):
        self._window = window
        self._arrived: queue.Queue = queue.Queue()
        self._running = 0
        self._window.after(IDLE_POLL_MS, self._poll)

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

    def hand_over(self, callback: Callable[[Any], None], value: Any) -> None:
        """From any thread: `callback(value)` on the window's thread, soon."""
        self._arrived.put((False, callback, value))

    def _work(self, work, on_done, on_error) -> None:
        try:
            result = work()
        except BaseException as error:  # handed to the window's thread, which shows it
            self._arrived.put((True, on_error, error))
        else:
            self._arrived.put((True, on_done, result))

    def _poll(self) -> None:
        arrived = []
        while not self._arrived.empty():
            arrived.append(self._arrived.get_nowait())
        self._running -= sum(1 for finished_work, _callback, _value in arrived if finished_work)
        self._window.after(BUSY_POLL_MS if self._running else IDLE_POLL_MS, self._poll)
        for _finished_work, callback, value in arrived:
            callback(value)

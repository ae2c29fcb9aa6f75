"""Stand-ins for the host's queue and event mappings that record every call."""

from __future__ import annotations

from dudizirivo.receipts.receipt_contract import CHANNEL_END, CHANNEL_RECEIPT

CHANNELS = (CHANNEL_RECEIPT, CHANNEL_END)


class _RecordingQueue:
    def __init__(self, name: str, log: list):
        self._name, self._log = name, log

    def put(self, item):
        self._log.append(("queue", self._name, "put", item))


class _RecordingEvent:
    def __init__(self, name: str, log: list, busy: bool = False):
        self._name, self._log, self.busy = name, log, busy

    def set(self):
        self._log.append(("event", self._name, "set", None))

    def is_set(self) -> bool:
        return self.busy


def recording_mappings(log: list):
    """Queue and event mappings keyed like the host's; every put and set lands in ``log``."""
    queues = {name: _RecordingQueue(name, log) for name in CHANNELS}
    events = {name: _RecordingEvent(name, log) for name in CHANNELS}
    return queues, events

"""The queues and events that the window and the receipt worker share."""

from ..receipts.receipt_contract import CHANNEL_END, CHANNEL_RECEIPT


def make_channels(context):
    """The two mappings handed to the window: queues and events keyed "get_receipt" and "end".

    The queue "get_receipt" carries receipt jobs and then a final None; the event "get_receipt"
    is set by the window as it hands a job over and by the worker while it works on one, and
    cleared once no job is in flight; "end" tells that the window has closed.
    """
    queues = {CHANNEL_RECEIPT: context.Queue(), CHANNEL_END: context.Queue()}
    events = {CHANNEL_RECEIPT: BusyFlag(context), CHANNEL_END: context.Event()}
    return queues, events


class BusyFlag:
    """The event "get_receipt" as the window uses it: set, cleared and read, never waited for.

    One shared byte without a lock. multiprocessing's Event guards its flag with a lock, which a
    worker killed inside set() or clear() would leave held for good, and the window's next look at
    the flag would then hang.
    """

    def __init__(self, context):
        self._value = context.RawValue("b", 0)

    def set(self) -> None:
        self._value.value = 1

    def clear(self) -> None:
        self._value.value = 0

    def is_set(self) -> bool:
        return bool(self._value.value)


def send_end_signals(queues, events) -> None:
    """What the window sends when it closes, in the same order."""
    queues[CHANNEL_END].put(None)
    events[CHANNEL_END].set()
    queues[CHANNEL_RECEIPT].put(None)

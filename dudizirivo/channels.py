"""The queues and events that the window and the receipt worker share."""

RECEIPT = "get_receipt"
END = "end"


def make_channels(context):
    """The two mappings handed to the window: queues and events keyed "get_receipt" and "end".

    The queue "get_receipt" carries receipt jobs and then a final None; the event "get_receipt"
    is set by the worker while it works on a job; "end" tells that the window has closed.
    """
    queues = {RECEIPT: context.Queue(), END: context.Queue()}
    events = {RECEIPT: context.Event(), END: context.Event()}
    return queues, events


def send_end_signals(queues, events) -> None:
    """What the window sends when it closes, in the same order."""
    queues[END].put(None)
    events[END].set()
    queues[RECEIPT].put(None)

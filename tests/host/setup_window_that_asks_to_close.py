"""Stand-in for the 店家資料 window of a first start, named in DUDIZIRIVO_SETUP_WINDOW: sends the
host, its parent, the close signal named in CLOSE_SIGNAL while the host waits for it, then closes
unsaved."""

import os
import signal

from .window_that_asks_to_close import SIGNAL_VARIABLE


def ask_to_close() -> int:
    os.kill(os.getppid(), signal.Signals[os.environ[SIGNAL_VARIABLE]])
    return 0


STAND_IN = f"{__name__}:{ask_to_close.__name__}"

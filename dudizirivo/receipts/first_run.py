"""The first start of a shop: the 店家資料 window opens before the receipt window, in a process of
its own, whenever the seller profile names no shop; every start does so until a name is saved.

DUDIZIRIVO_SETUP_WINDOW can name a stand-in ("module:function", see stand_ins.py), run in that
process instead of the window; the tests use it.
"""

import subprocess
import sys
from pathlib import Path

from .. import stand_ins
from .seller_profile import has_shop_name

SETUP_WINDOW_VARIABLE = "DUDIZIRIVO_SETUP_WINDOW"
SETUP_WINDOW = "dudizirivo.setup_window.app:run_setup_window"


def set_up_shop_first(profile: Path, log) -> None:
    """Returns at once when the profile names the shop; otherwise once the 店家資料 window closed,
    saved or not."""
    if has_shop_name(profile):
        return
    log.info("the seller profile %s names no shop; the 店家資料 window opens first", profile)
    command = [sys.executable, "-m", stand_ins.__name__, SETUP_WINDOW_VARIABLE, SETUP_WINDOW]
    try:
        finished = subprocess.run(command, stdin=subprocess.DEVNULL, check=False)
    except OSError as error:
        # The receipt window still opens; the shop can open 店家資料 later.
        log.error("the 店家資料 window could not be started (%s)", error)
        return
    if finished.returncode != 0:
        log.warning("the 店家資料 window ended with exit code %s", finished.returncode)

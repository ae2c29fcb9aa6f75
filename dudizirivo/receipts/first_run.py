"""The first start of a shop: the 店家資料 window opens before the receipt window, in a process of
its own, whenever the seller profile names no shop; every start does so until a name is saved.

The environment variable DUDIZIRIVO_SETUP_WINDOW names a module to run with ``python -m`` instead;
the tests use it to stand in for the window.
"""

import os
import subprocess
import sys
from pathlib import Path

from ..setup_window.command import SETUP_COMMAND
from .seller_profile import has_shop_name

SETUP_WINDOW_VARIABLE = "DUDIZIRIVO_SETUP_WINDOW"


def set_up_shop_first(profile: Path, log) -> None:
    """Returns at once when the profile names the shop; otherwise once the 店家資料 window closed,
    saved or not."""
    if has_shop_name(profile):
        return
    log.info("the seller profile %s names no shop; the 店家資料 window opens first", profile)
    stand_in = os.environ.get(SETUP_WINDOW_VARIABLE)
    command = [sys.executable, "-m", *([stand_in] if stand_in else ["dudizirivo", SETUP_COMMAND])]
    try:
        finished = subprocess.run(command, stdin=subprocess.DEVNULL, check=False)
    except OSError as error:
        # The receipt window still opens; the shop can open 店家資料 later.
        log.error("the 店家資料 window could not be started (%s)", error)
        return
    if finished.returncode != 0:
        log.warning("the 店家資料 window ended with exit code %s", finished.returncode)

"""The stand-alone window starts without modules it does not use, each of them megabytes resident:
Pillow's format plugins beyond the icon's reader, and the log folders' modules before any error."""

import json
import os
import subprocess
import sys
from pathlib import Path

from tests.support.display import needs_display

pytestmark = needs_display

REPOSITORY = Path(__file__).resolve().parents[2]
# Brought in only when Pillow has to guess a file's format, or by the rotating log handler.
UNUSED = ["PIL.TiffImagePlugin", "PIL.WebPImagePlugin", "PIL.PdfImagePlugin", "logging.handlers", "platformdirs"]

# `python -m model`, with the event loop replaced by one update and a look at sys.modules.
STAND_ALONE_WINDOW = """
import json, sys
import customtkinter

def look(app):
    app.update()
    print(json.dumps([name for name in NAMES if name in sys.modules]))
    app.destroy()

customtkinter.CTk.mainloop = look
import runpy
runpy.run_module("model", run_name="__main__", alter_sys=True)
"""


def test_the_window_starts_without_unused_modules(tmp_path):
    source = f"NAMES = {UNUSED!r}\n{STAND_ALONE_WINDOW}"
    finished = subprocess.run(
        [sys.executable, "-c", source],
        cwd=REPOSITORY,
        env=os.environ | {"HOME": str(tmp_path)},
        capture_output=True,
        text=True,
        timeout=60,
        check=True,
    )
    assert json.loads(finished.stdout.splitlines()[-1]) == []

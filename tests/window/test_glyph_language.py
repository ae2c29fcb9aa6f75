"""Han characters in the window take their Traditional Chinese forms, and the language that
asks fontconfig for them stays inside this process: programs the window starts do not get it."""

import os
import subprocess
import sys

import pytest

from tests.support.display import needs_display
from tests.support.window_process import run_in_window_process

pytestmark = [
    needs_display,
    pytest.mark.skipif(not sys.platform.startswith("linux"), reason="fontconfig picks the glyphs on Linux only"),
]

# Characters whose Traditional and Simplified Chinese glyphs differ in shape.
SAMPLE = "骨直角"


def _sample_pixels(root):
    import tkinter

    from PIL import ImageGrab

    label = tkinter.Label(root, text=SAMPLE, font=("Microsoft JhengHei", 40), bg="white", fg="black")
    label.grid(row=9, column=0)
    root.update()
    x, y = label.winfo_rootx(), label.winfo_rooty()
    return ImageGrab.grab(bbox=(x, y, x + label.winfo_width(), y + label.winfo_height())).tobytes()


def _in_the_window():
    from tests.support.host_doubles import recording_mappings
    from tests.support.main_window import run_gui

    seen = {}

    def look(app):
        seen["pixels"] = _sample_pixels(app)
        seen["environment"] = os.environ.get("FC_LANG")
        child = [sys.executable, "-c", "import os; print(os.environ.get('FC_LANG'))"]
        seen["child"] = subprocess.run(child, capture_output=True, text=True, check=True).stdout.strip()
        app.destroy()

    run_gui(*recording_mappings([]), look)
    return seen


def _with_language(language):
    import customtkinter

    os.environ["FC_LANG"] = language
    root = customtkinter.CTk()
    try:
        return _sample_pixels(root)
    finally:
        root.destroy()


def test_window_draws_traditional_forms_and_keeps_the_language_to_itself(monkeypatch):
    monkeypatch.delenv("FC_LANG", raising=False)
    seen = run_in_window_process(_in_the_window)
    traditional = run_in_window_process(_with_language, "zh-tw")
    simplified = run_in_window_process(_with_language, "zh-cn")
    assert traditional != simplified, "the sample must tell the two forms apart"
    assert seen["pixels"] == traditional
    assert (seen["environment"], seen["child"]) == (None, "None")

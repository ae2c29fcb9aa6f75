"""The 店家資料 and 收據簿 windows (made by windows/program_window.py) keep the receipt window's rule:
Han characters take their Traditional Chinese forms, the language that asks fontconfig for them is
gone once the window has its fonts, so programs the window starts do not get it, and a language
the user set stays as it was."""

import os
import subprocess
import sys

import pytest

from tests.support.display import needs_display
from tests.support.window_process import run_in_window_process
from tests.window.test_glyph_language import _sample_pixels, _with_language

pytestmark = [
    needs_display,
    pytest.mark.skipif(not sys.platform.startswith("linux"), reason="fontconfig picks the glyphs on Linux only"),
]


def _in_a_program_window(users_language):
    from dudizirivo.windows.program_window import make_program_window

    if users_language is not None:
        os.environ["FC_LANG"] = users_language
    window = make_program_window("店家資料", "dudizirivo-language")
    try:
        child = [sys.executable, "-c", "import os; print(os.environ.get('FC_LANG'))"]
        return {
            "pixels": _sample_pixels(window),
            "environment": os.environ.get("FC_LANG"),
            "child": subprocess.run(child, capture_output=True, text=True, check=True).stdout.strip(),
        }
    finally:
        window.destroy()


@pytest.mark.parametrize(
    ("users_language", "glyphs", "left_set"),
    [(None, "zh-tw", None), ("zh-cn", "zh-cn", "zh-cn")],
)
def test_the_glyph_language_stays_inside_the_window_unless_the_user_set_it(
    monkeypatch, users_language, glyphs, left_set
):
    monkeypatch.delenv("FC_LANG", raising=False)
    seen = run_in_window_process(_in_a_program_window, users_language)
    assert seen["pixels"] == run_in_window_process(_with_language, glyphs)
    assert (seen["environment"], seen["child"]) == (left_set, str(left_set))

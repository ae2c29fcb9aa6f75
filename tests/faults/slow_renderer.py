"""The real renderer, slowed down after it has written its files, named in DUDIZIRIVO_RENDERER: a
kill aimed at a render then lands while half-written files lie in the folder."""

import os
import time

from dudizirivo._renderer import render_receipt as real_render

PAUSE_VARIABLE = "SLOW_RENDERER_PAUSE_S"


def render_receipt(job, number, seller, pdf_path, png_path, void_reason=None):
    warnings = real_render(job, number, seller, pdf_path, png_path, void_reason=void_reason)
    time.sleep(float(os.environ.get(PAUSE_VARIABLE, "0.3")))
    return warnings


STAND_IN = f"{__name__}:{render_receipt.__name__}"

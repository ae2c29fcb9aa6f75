"""Where the worker gets its renderer: the built extension ``dudizirivo._renderer``.

DUDIZIRIVO_RENDERER can name a stand-in ("module:function", see stand_ins.py) with the same signature,
``render_receipt(job, number, seller, pdf_path, png_path, void_reason=None) -> list[tuple[str, str]]``
(warnings as (code, message) pairs); the tests use it to give spawned workers a stand-in.
"""

from ..stand_ins import stand_in

RENDERER_VARIABLE = "DUDIZIRIVO_RENDERER"
BUILT_RENDERER = "dudizirivo._renderer"


def load_renderer():
    """The renderer's ``render_receipt``; ImportError when it is missing."""
    return stand_in(RENDERER_VARIABLE, f"{BUILT_RENDERER}:render_receipt")

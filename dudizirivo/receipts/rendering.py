"""Where the worker gets its renderer: the built extension ``dudizirivo._renderer``.

The environment variable DUDIZIRIVO_RENDERER names another module with the same
``render_receipt(job, number, seller, pdf_path, png_path, void_reason=None) -> list[tuple[str, str]]``
(warnings as (code, message) pairs) instead; the tests use it to give spawned workers a stand-in.
"""

import importlib
import os

RENDERER_VARIABLE = "DUDIZIRIVO_RENDERER"
BUILT_RENDERER = "dudizirivo._renderer"


def load_renderer():
    """The renderer's ``render_receipt``; ImportError when it is missing."""
    name = os.environ.get(RENDERER_VARIABLE) or BUILT_RENDERER
    module = importlib.import_module(name)
    try:
        return module.render_receipt
    except AttributeError as error:
        raise ImportError(f"{name} has no render_receipt") from error

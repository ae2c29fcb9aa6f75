"""Renders the sample receipt in a process of its own and prints, as JSON, how the renderer refused:
the exception's type, errno and file name, and the failure kind the register gives it. The parent
chooses what makes it fail: the paths, FONTCONFIG_FILE, or the process's rights.

Usage: python -m tests.render.failing_render PDF PNG (both empty: the in-memory preview)
"""

import json
import sys

from dudizirivo import _renderer
from dudizirivo.register.failures import failure_of

from .receipts import SELLER, receipt_job

NUMBER = "115-000410"


def refusal(pdf: str, png: str) -> dict | None:
    try:
        if pdf:
            _renderer.render_receipt(receipt_job(), NUMBER, SELLER, pdf, png)
        else:
            _renderer.render_preview_png(receipt_job(), NUMBER, SELLER)
    except Exception as error:
        return {
            "type": f"{type(error).__module__}.{type(error).__qualname__}",
            "errno": getattr(error, "errno", None),
            "filename": getattr(error, "filename", None),
            "kind": failure_of(error).kind,
        }
    return None


if __name__ == "__main__":
    print(json.dumps(refusal(*sys.argv[1:3]), ensure_ascii=False))

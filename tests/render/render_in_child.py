"""Renders the sample receipt in a fresh process, whose fontconfig set-up the parent chose through
FONTCONFIG_FILE, and prints the renderer's warnings as JSON.

Usage: python -m tests.render.render_in_child TEMPLATE PDF PNG
"""

import json
import sys

from dudizirivo import _renderer

from .receipts import SELLER, receipt_job

if __name__ == "__main__":
    template, pdf, png = sys.argv[1:4]
    print(json.dumps(_renderer.render_receipt(receipt_job(template), "115-000300", SELLER, pdf, png)))

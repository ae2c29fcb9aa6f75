"""The program's icon, our own drawing, beside the window module's files."""

from pathlib import Path

PROGRAM_ICON = Path(__file__).resolve().parents[1] / "model" / "格式範本" / "logo.png"

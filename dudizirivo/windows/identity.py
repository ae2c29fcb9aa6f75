"""How the desktop knows the program's windows: the program's icon (our own drawing, beside the
window module's files) and the X resource names (WM_CLASS) by which a desktop matches a window to
its menu entry (StartupWMClass) and tests find it."""

from pathlib import Path

from pelicanworks_model.window_look import MAIN_WINDOW_CLASS

PROGRAM_ICON = Path(__file__).resolve().parents[2] / "model" / "格式範本" / "logo.png"

# The receipt window's class, which the window module sets itself on Linux; the others extend it.
SETUP_WINDOW_CLASS = f"{MAIN_WINDOW_CLASS}-setup"
REGISTER_WINDOW_CLASS = f"{MAIN_WINDOW_CLASS}-receipts"

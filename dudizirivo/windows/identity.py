"""How the desktop knows the program's windows: the program's icon (our own drawing, beside the
window module's files) and the X resource names (WM_CLASS) by which a desktop matches a window to
its menu entry (StartupWMClass) and tests find it."""

from pathlib import Path

PROGRAM_ICON = Path(__file__).resolve().parents[2] / "model" / "格式範本" / "logo.png"

# The receipt window's, set by the window module itself on Linux.
MAIN_WINDOW_CLASS = "dudizirivo"
SETUP_WINDOW_CLASS = "dudizirivo-setup"
REGISTER_WINDOW_CLASS = "dudizirivo-receipts"

"""The X resource names (WM_CLASS) of the program's own Python windows: a desktop matches a window
to its menu entry by it (StartupWMClass), and tests find the window by it."""

# The receipt window's, set by the window module itself on Linux.
MAIN_WINDOW_CLASS = "dudizirivo"
SETUP_WINDOW_CLASS = "dudizirivo-setup"
REGISTER_WINDOW_CLASS = "dudizirivo-receipts"

"""The program's icon on the 店家資料 window, as on the receipt window: Windows takes the .ico,
macOS and Linux take a picture."""

import sys
import tkinter

from ..program_icon import PROGRAM_ICON

WINDOWS_ICON = PROGRAM_ICON.with_suffix(".ico")


def set_window_icon(app) -> None:
    try:
        if sys.platform == "win32":
            app.iconbitmap(str(WINDOWS_ICON))
        else:
            app.iconphoto(False, tkinter.PhotoImage(master=app, file=str(PROGRAM_ICON)))
    except tkinter.TclError as error:
        # A missing icon file leaves the window with the toolkit's own icon; it works all the same.
        print(f"dudizirivo: the window icon could not be set ({error})", file=sys.stderr)

"""A top-level window of the program in the main window's look: dark, the program's icon,
Traditional Chinese glyph forms, and Tk's own dialogs in Traditional Chinese. One per process:
customtkinter supports a single root."""

import logging
import os
import sys
import tkinter

import customtkinter

from pelicanworks_model.dialog_language import install_dialog_language

from .identity import PROGRAM_ICON

UI_FONT_FAMILY = "Microsoft JhengHei"

logger = logging.getLogger(__name__)


def make_program_window(title: str, class_name: str) -> customtkinter.CTk:
    """`class_name` is the window's X resource name (WM_CLASS), by which desktops and tests know
    it: Tk writes a Chinese title into WM_NAME in a form that X tools cannot match."""
    if sys.platform.startswith("linux"):
        # fontconfig picks glyph forms by language; it reads this before Tk loads its first font.
        # A language the user set wins.
        os.environ.setdefault("FC_LANG", "zh-tw")
    customtkinter.set_appearance_mode("dark")
    customtkinter.set_default_color_theme("blue")
    window = customtkinter.CTk(className=class_name)
    window.title(title)
    _set_icon(window)
    install_dialog_language(window)
    return window


def _set_icon(window: customtkinter.CTk) -> None:
    try:
        if sys.platform == "win32":
            window.iconbitmap(str(PROGRAM_ICON.with_suffix(".ico")))
        else:
            # X11 and Tk on macOS take a photo image, not an .ico file.
            window.iconphoto(False, tkinter.PhotoImage(master=window, file=str(PROGRAM_ICON)))
    except tkinter.TclError as error:
        # A missing or unreadable icon file leaves the system's default icon; the window works.
        logger.warning("window icon not set: %s", error)

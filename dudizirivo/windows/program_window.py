"""A top-level window of the program in the main window's look: dark, the program's icon,
Traditional Chinese glyph forms, and Tk's own dialogs in Traditional Chinese. One per process:
customtkinter supports a single root."""

import logging
import sys
import tkinter
import tkinter.font

import customtkinter

from pelicanworks_model.dialog_language import install_dialog_language
from pelicanworks_model.window_look import with_traditional_chinese_glyphs

from .identity import PROGRAM_ICON

logger = logging.getLogger(__name__)


def make_program_window(title: str, class_name: str) -> customtkinter.CTk:
    """`class_name` is the window's X resource name (WM_CLASS), by which desktops and tests know
    it: Tk writes a Chinese title into WM_NAME in a form that X tools cannot match."""
    customtkinter.set_appearance_mode("dark")
    customtkinter.set_default_color_theme("blue")
    window = with_traditional_chinese_glyphs(lambda: customtkinter.CTk(className=class_name))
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

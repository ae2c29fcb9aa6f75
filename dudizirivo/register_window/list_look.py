"""The list's dark look: a ttk style for the Treeview in the colours of customtkinter's dark theme
(the main window's theme), and the fonts."""

from tkinter import font as tkfont
from tkinter import ttk

import customtkinter

from pelicanworks_model.dialog_look import dark
from pelicanworks_model.window_look import UI_FONT_FAMILY, panel_colour

LIST_STYLE = "Register.Treeview"
VOID_TAG = "void"
FAILED_TAG = "failed"
# Errors said, and the failed receipts in the list.
ERROR_COLOUR = "#ff7b72"
ROW_HEIGHT = 30
# In pixels, as customtkinter gives font sizes.
FONT_SIZE = 15
TITLE_FONT_SIZE = 20


def title_font() -> customtkinter.CTkFont:
    return customtkinter.CTkFont(family=UI_FONT_FAMILY, size=TITLE_FONT_SIZE, weight="bold")


def ui_font() -> customtkinter.CTkFont:
    return customtkinter.CTkFont(family=UI_FONT_FAMILY, size=FONT_SIZE)


def line_height(master) -> int:
    """The height of one line of text in the window's font, in pixels."""
    return tkfont.Font(root=master, family=UI_FONT_FAMILY, size=-FONT_SIZE).metrics("linespace")


def style_list(master) -> None:
    """Defines LIST_STYLE: rows on the panel colour, headings a shade lighter, the selection in the
    buttons' blue, void rows greyed (their tag)."""
    style = ttk.Style(master)
    # The platform themes draw their own light fields; "clam" takes the colours it is given.
    style.theme_use("clam")
    panel = panel_colour()
    text = dark("CTkLabel", "text_color")
    heading = dark("CTkFrame", "top_fg_color")
    row_font = tkfont.Font(root=master, family=UI_FONT_FAMILY, size=-FONT_SIZE)
    heading_font = tkfont.Font(root=master, family=UI_FONT_FAMILY, size=-FONT_SIZE, weight="bold")
    style.configure(
        LIST_STYLE,
        background=panel,
        fieldbackground=panel,
        foreground=text,
        rowheight=ROW_HEIGHT,
        font=row_font,
        borderwidth=0,
    )
    style.map(
        LIST_STYLE,
        background=[("selected", dark("CTkButton", "fg_color"))],
        foreground=[("selected", dark("CTkButton", "text_color"))],
    )
    style.configure(
        f"{LIST_STYLE}.Heading", background=heading, foreground=text, font=heading_font, relief="flat", borderwidth=0
    )
    style.map(f"{LIST_STYLE}.Heading", background=[("active", heading)])
    style.layout(LIST_STYLE, [("Treeview.treearea", {"sticky": "nswe"})])


def void_foreground() -> str:
    return dark("CTkButton", "text_color_disabled")


def focus_ring_colour() -> str:
    """The ring around the control that has the keyboard's focus: the theme's brightest text."""
    return dark("CTkLabel", "text_color")


def menu_colours(master) -> dict:
    """A Tk menu in the colours of customtkinter's drop-down menus."""
    return {
        "background": dark("DropdownMenu", "fg_color"),
        "foreground": dark("DropdownMenu", "text_color"),
        "activebackground": dark("DropdownMenu", "hover_color"),
        "activeforeground": dark("DropdownMenu", "text_color"),
        "font": tkfont.Font(root=master, family=UI_FONT_FAMILY, size=-FONT_SIZE),
        "borderwidth": 0,
        "activeborderwidth": 0,
        "relief": "flat",
    }

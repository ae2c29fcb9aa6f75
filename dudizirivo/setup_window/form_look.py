"""The 店家資料 window's colours and fonts, those of the receipt window."""

import customtkinter

from pelicanworks_model.dialog_look import dark

from ..windows.program_window import UI_FONT_FAMILY

# The receipt window's panels wear the theme's frame colour too.
PANEL_COLOUR = dark("CTkFrame", "fg_color")
HINT_COLOURS = {"ok": "#7fd18b", "warning": "#f0c05a", "error": "#ff7b72", "": "gray70"}


def label_font():
    return customtkinter.CTkFont(family=UI_FONT_FAMILY, size=14, weight="bold")


def entry_font():
    return customtkinter.CTkFont(family=UI_FONT_FAMILY, size=14)


def hint_font():
    return customtkinter.CTkFont(family=UI_FONT_FAMILY, size=12)


def title_font():
    return customtkinter.CTkFont(family=UI_FONT_FAMILY, size=20, weight="bold")

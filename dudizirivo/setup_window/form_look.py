"""The 店家資料 window's colours and fonts, those of the receipt window."""

import customtkinter

from pelicanworks_model.window_look import UI_FONT_FAMILY, panel_colour

PANEL_COLOUR = panel_colour()
HINT_COLOURS = {"ok": "#7fd18b", "warning": "#f0c05a", "error": "#ff7b72", "": "gray70"}


def label_font():
    return customtkinter.CTkFont(family=UI_FONT_FAMILY, size=14, weight="bold")


def entry_font():
    return customtkinter.CTkFont(family=UI_FONT_FAMILY, size=14)


def hint_font():
    return customtkinter.CTkFont(family=UI_FONT_FAMILY, size=12)


def title_font():
    return customtkinter.CTkFont(family=UI_FONT_FAMILY, size=20, weight="bold")

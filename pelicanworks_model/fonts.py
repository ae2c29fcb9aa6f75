"""Fonts shared by the helper widgets.

Built on first use: a CTkFont needs a Tk root, and the helpers are imported before one exists.
"""

import customtkinter


def label_font():
    return customtkinter.CTkFont(size=13, weight="bold")


def small_font():
    return customtkinter.CTkFont(size=12)


def arrow_font():
    return customtkinter.CTkFont(size=16, weight="bold")

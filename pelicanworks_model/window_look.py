"""The look the program's windows share: the receipt window reads it through Python as the 收據簿
and 店家資料 windows import it, so a font, colour or window class is changed in one place.

Tk and customtkinter are imported only by the calls that draw: the command line reads the window
class through the desktop's menu entries and must not pay for loading them."""

import os
import sys

UI_FONT_FAMILY = "Microsoft JhengHei"
# The receipt window's X resource class (WM_CLASS), by which a desktop matches it to its menu entry.
MAIN_WINDOW_CLASS = "dudizirivo"
# fontconfig picks Han glyph forms by this language (Linux only).
GLYPH_LANGUAGE_VARIABLE = "FC_LANG"
GLYPH_LANGUAGE = "zh-tw"


def panel_colour() -> str:
    """The dark theme's frame colour, behind the labels and boxes that stand on a panel."""
    from .dialog_look import dark

    return dark("CTkFrame", "fg_color")


def with_traditional_chinese_glyphs(make_window):
    """`make_window()`, made while fontconfig is told to prefer Traditional Chinese glyph forms.

    fontconfig reads the language at the first font lookup and keeps it for the process, so it is
    set only until then: a viewer, printer or worker the window starts must not inherit it. A
    language the user set is left as it is; elsewhere than Linux, glyphs are not picked this way.
    """
    import tkinter.font

    if not sys.platform.startswith("linux") or GLYPH_LANGUAGE_VARIABLE in os.environ:
        return make_window()
    os.environ[GLYPH_LANGUAGE_VARIABLE] = GLYPH_LANGUAGE
    try:
        window = make_window()
        tkinter.font.Font(root=window, family=UI_FONT_FAMILY).metrics()
    finally:
        os.environ.pop(GLYPH_LANGUAGE_VARIABLE, None)
    return window

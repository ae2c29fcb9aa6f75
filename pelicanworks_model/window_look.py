"""The look the program's windows share: the receipt window reads it through Python as the 收據簿
and 店家資料 windows import it, so a font or panel colour is changed in one place."""

from .dialog_look import dark

UI_FONT_FAMILY = "Microsoft JhengHei"


def panel_colour() -> str:
    """The dark theme's frame colour, behind the labels and boxes that stand on a panel."""
    return dark("CTkFrame", "fg_color")

"""The dark look of Tk's own dialogs on X11, in the colours of customtkinter's dark theme that the
program's windows wear.

Tk's message box and file dialogs are built of ttk widgets in their default styles, and the message box
takes its background from the root style; the lists of folders in the file dialogs are classic menus,
which read the option database. ttk's platform theme draws fixed light fields, "clam" takes the colours
it is given (the 收據簿 list chooses it too). The file list of the file dialogs stays white: Tk gives it
that colour in code, past the option database.
"""

from tkinter import ttk

import customtkinter

THEME = "clam"
# The X classes of the dialogs' top-level windows: the file dialogs and the folder chooser.
FILE_DIALOG_CLASSES = ("TkFDialog", "TkChooseDir")


def dark(widget: str, key: str) -> str:
    """The dark-mode colour of a customtkinter theme entry: the program's windows are always dark."""
    colour = customtkinter.ThemeManager.theme[widget][key]
    return colour[1] if isinstance(colour, list) else colour


def darken_dialogs(window) -> None:
    panel = dark("CTkFrame", "fg_color")
    text = dark("CTkLabel", "text_color")
    field = dark("CTkEntry", "fg_color")
    edge = dark("CTkEntry", "border_color")
    button = dark("CTkButton", "fg_color")
    button_hover = dark("CTkButton", "hover_color")
    button_text = dark("CTkButton", "text_color")
    disabled_text = dark("CTkButton", "text_color_disabled")

    style = ttk.Style(window)
    style.theme_use(THEME)
    style.configure(
        ".",
        background=panel,
        foreground=text,
        fieldbackground=field,
        insertcolor=text,
        bordercolor=edge,
        lightcolor=panel,
        darkcolor=panel,
        troughcolor=panel,
        arrowcolor=text,
        selectbackground=button,
        selectforeground=button_text,
    )
    style.map(
        ".",
        background=[("disabled", panel), ("active", dark("CTkFrame", "top_fg_color"))],
        foreground=[("disabled", disabled_text)],
        selectbackground=[("!focus", edge)],
        selectforeground=[("!focus", text)],
    )
    for style_name, colour in (("TButton", button), ("TMenubutton", field)):
        style.configure(style_name, background=colour, foreground=button_text, lightcolor=colour, darkcolor=colour)
    for state_colour in ("background", "lightcolor", "darkcolor"):
        style.map(
            "TButton", **{state_colour: [("disabled", panel), ("pressed", button_hover), ("active", button_hover)]}
        )
    style.configure("TEntry", lightcolor=field, darkcolor=field)
    style.map("TEntry", bordercolor=[("focus", button)], lightcolor=[("focus", field)], darkcolor=[("focus", field)])
    style.configure("TCheckbutton", indicatorbackground=field, indicatorforeground=text)
    style.map("TCheckbutton", indicatorbackground=[("disabled", panel), ("pressed", panel)])
    style.configure("TScrollbar", background=dark("CTkScrollbar", "button_color"))

    for dialog_class in FILE_DIALOG_CLASSES:
        for option, colour in (
            ("background", dark("DropdownMenu", "fg_color")),
            ("foreground", dark("DropdownMenu", "text_color")),
            ("activeBackground", dark("DropdownMenu", "hover_color")),
            ("activeForeground", dark("DropdownMenu", "text_color")),
            ("selectColor", dark("DropdownMenu", "text_color")),
        ):
            window.option_add(f"*{dialog_class}*Menu.{option}", colour)

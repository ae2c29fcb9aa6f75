"""Plain-data descriptions of widgets: placement and the options that matter.

Used on both sides: the window process describes live widgets with ``describe``, and the
tests write what they expect with ``grid``/``place``, so both go through the same
normalisation (Tk reports a padding pair (a, a) as a, and "nsew" as "nesw").
"""

import os

import customtkinter


def _pair(padding):
    return (padding, padding) if isinstance(padding, int) else tuple(int(part) for part in padding)


def _sides(sticky):
    return "".join(sorted(sticky))


def grid(row, column, columnspan=1, padx=0, pady=0, sticky=""):
    return {
        "grid": {
            "row": row,
            "column": column,
            "columnspan": columnspan,
            "padx": _pair(padx),
            "pady": _pair(pady),
            "sticky": _sides(sticky),
        }
    }


def place(x, y):
    return {"place": {"x": x, "y": y}}


def placement(widget):
    if widget.winfo_manager() == "place":
        info = widget.place_info()
        return place(int(info["x"]), int(info["y"]))
    info = widget.grid_info()
    return grid(info["row"], info["column"], info["columnspan"], info["padx"], info["pady"], info["sticky"])


class FontRecorder:
    """Keeps what every CTkFont was made with, by Tk font name.

    A plain tkinter widget holds only its font's name, and a CTkFont that nobody keeps is
    deleted from Tk once collected, so its settings must be noted when it is made.
    """

    def __init__(self):
        self.by_name = {}

    def install(self):
        recorded = self.by_name

        class RecordingFont(customtkinter.CTkFont):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, **kwargs)
                recorded[self.name] = (self.cget("family"), self.cget("size"), self.cget("weight"))

        customtkinter.CTkFont = RecordingFont
        return self

    def font_of(self, widget):
        font = widget.cget("font")
        if isinstance(font, str):
            return self.by_name[font]
        return font.cget("family"), font.cget("size"), font.cget("weight")


# Options read from each kind of widget; the first matching kind wins.
_OPTIONS = (
    (customtkinter.CTkFrame, ("width", "height", "fg_color")),
    (customtkinter.CTkButton, ("text", "state", "width", "fg_color", "image", "command")),
    (customtkinter.CTkLabel, ("text", "font")),
    (customtkinter.CTkSwitch, ("text", "font", "bg_color", "onvalue", "offvalue", "value", "command")),
    (customtkinter.CTkCheckBox, ("text", "bg_color", "onvalue", "offvalue", "value", "command")),
    (customtkinter.CTkOptionMenu, ("values", "value", "font", "width", "height", "dynamic_resizing", "command")),
)
_PLAIN_LABEL_OPTIONS = ("text", "bg", "fg", "font")


def describe(widget, fonts, image_folder):
    """Kind, placement and options of `widget`; image files relative to `image_folder`."""
    # A widget outside customtkinter is named with its module: tkinter.Label, not ttk's Label.
    kind, names = f"{type(widget).__module__}.{type(widget).__qualname__}", _PLAIN_LABEL_OPTIONS
    for widget_class, option_names in _OPTIONS:
        if isinstance(widget, widget_class):
            kind, names = widget_class.__name__, option_names
            break
    facts = {"kind": kind, **placement(widget)}
    for name in names:
        facts[name] = _option(widget, name, fonts, image_folder)
    return facts


def _option(widget, name, fonts, image_folder):
    if name == "font":
        return fonts.font_of(widget)
    if name == "value":
        return widget.get()
    if name == "command":
        return getattr(widget.cget("command"), "__name__", None)
    value = widget.cget(name)
    if name == "fg_color":
        # Only whether a widget draws its own face matters here, not the theme's shades.
        return "transparent" if value == "transparent" else "theme"
    if name in ("bg", "bg_color"):
        # The same colour by any of Tk's names for it: "gray17" and "#2b2b2b" are one.
        return "#{:02x}{:02x}{:02x}".format(*(channel >> 8 for channel in widget.winfo_rgb(value)))
    if name == "image":
        if value is None:
            return None
        files = [os.path.relpath(value.cget(side).filename, image_folder) for side in ("light_image", "dark_image")]
        return {"files": files, "size": value.cget("size")}
    return value

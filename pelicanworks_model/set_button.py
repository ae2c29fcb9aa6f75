"""Text and icon buttons that the window reaches again later by name."""

import customtkinter
from PIL import Image

from .change_only import ChangeOnlyButton

TEXT_BUTTON_WIDTH = 140
# An icon button is the icon plus this margin on each side, so it stays a small square.
ICON_MARGIN = 4


class Set_Button:
    """Makes buttons and keeps the named ones for cget/configure."""

    def __init__(self):
        self._buttons = {}

    def add_button(
        self,
        parent,
        button_name=None,
        text="",
        button_event=None,
        image_path=None,
        size=(20, 20),
        padx=0,
        pady=0,
        sticky="",
        width=None,
        row=0,
        column=0,
        fg_color=None,
    ):
        """Make a button in `parent` and grid it.

        With `image_path` the button shows only that icon at `size` and is as wide as the
        icon plus a small margin unless `width` is given; a text button is `width` wide,
        140 px by default. `size` has no effect on a text button. `fg_color` None keeps
        the theme colour.
        """
        options = {"command": button_event}
        if fg_color is not None:
            options["fg_color"] = fg_color
        if image_path is None:
            options.update(text=text, width=TEXT_BUTTON_WIDTH if width is None else width)
        else:
            icon_width, icon_height = size
            options.update(
                text="",
                image=_icon(image_path, size),
                width=icon_width + 2 * ICON_MARGIN if width is None else width,
                height=icon_height + 2 * ICON_MARGIN,
            )
        button = ChangeOnlyButton(parent, **options)
        button.grid(row=row, column=column, padx=padx, pady=pady, sticky=sticky)
        if button_name is not None:
            self._buttons[button_name] = button
        return button

    def cget(self, button_name, option):
        return self._button(button_name).cget(option)

    def configure(self, button_name, **options):
        self._button(button_name).configure(**options)

    def _button(self, button_name):
        try:
            return self._buttons[button_name]
        except KeyError:
            raise KeyError(f"no button named {button_name!r}; known: {sorted(self._buttons)}") from None


def _icon(image_path, size):
    picture = Image.open(image_path)
    # Read it now: a broken file fails here, and the file is not held open by the lazy loader.
    picture.load()
    return customtkinter.CTkImage(light_image=picture, dark_image=picture, size=size)

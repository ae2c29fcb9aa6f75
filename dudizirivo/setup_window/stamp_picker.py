"""One optional stamp image of the form: its preview, a button that opens a file dialog and a button
that clears it. An image that cannot be used is named in the preview with the reason."""

from pathlib import Path
from tkinter import filedialog

import customtkinter

from ..receipts.seller_profile import resolve_stamp_image
from .fitting_text import one_line
from .form_look import HINT_COLOURS, hint_font
from .stamp_image import stamp_thumbnail

FILE_TYPES = [("PNG 圖檔", "*.png"), ("所有檔案", "*")]
NO_IMAGE_TEXT = "（使用程式繪製的印章）"
PROBLEM_TEXT = "{name}\n{reason}"
PREVIEW_SIZE = (150, 72)
# The preview's text keeps clear of its right edge by this much.
TEXT_MARGIN = 4


class StampPicker(customtkinter.CTkFrame):
    def __init__(self, master, profile: Path, stored: str, on_change):
        super().__init__(master, fg_color="transparent")
        self._profile, self._on_change = profile, on_change
        self.value = ""  # what is saved: a usable image's path, or "" for the drawn stamp
        # The preview keeps its size whatever it shows (place does not grow its frame), so that a
        # problem with an image neither widens the window nor moves the buttons out of line.
        preview = customtkinter.CTkFrame(self, width=PREVIEW_SIZE[0], height=PREVIEW_SIZE[1], fg_color="transparent")
        preview.grid(row=0, column=0)
        self.thumbnail = customtkinter.CTkLabel(
            preview,
            text=NO_IMAGE_TEXT,
            font=hint_font(),
            anchor="w",
            justify="left",
            wraplength=PREVIEW_SIZE[0] - TEXT_MARGIN,
        )
        self.thumbnail.place(x=0, rely=0.5, anchor="w")
        self._text_colour = self.thumbnail.cget("text_color")
        self.choose_button = customtkinter.CTkButton(self, text="選擇圖檔…", width=96, command=self.choose)
        self.choose_button.grid(row=0, column=1, padx=(4, 8))
        self.clear_button = customtkinter.CTkButton(self, text="清除", width=64, command=self.clear)
        self.clear_button.grid(row=0, column=2)
        if stored:
            self.use(stored, notify=False)

    def choose(self) -> None:
        chosen = filedialog.askopenfilename(parent=self, title="選擇印章圖檔", filetypes=FILE_TYPES)
        if chosen:
            self.use(chosen)

    def use(self, path: str, *, notify: bool = True) -> None:
        try:
            image = stamp_thumbnail(resolve_stamp_image(self._profile, path))
        except ValueError as error:
            # What was saved before stays saved; the preview says why this file is not.
            name = one_line(Path(path).name, self.thumbnail.cget("font"), PREVIEW_SIZE[0] - TEXT_MARGIN)
            self._show(text=PROBLEM_TEXT.format(name=name, reason=error), text_color=HINT_COLOURS["error"])
        else:
            self.value = path
            self._thumbnail = customtkinter.CTkImage(light_image=image, dark_image=image, size=image.size)
            self._show(image=self._thumbnail, text="")
        if notify:
            self._on_change()

    def clear(self) -> None:
        self.value = ""
        self._show(text=NO_IMAGE_TEXT)
        self._on_change()

    def _show(self, *, text: str, image=None, text_color=None) -> None:
        self.thumbnail.configure(image=image, text=text, text_color=text_color or self._text_colour)

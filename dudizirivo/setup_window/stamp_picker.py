"""One optional stamp image of the form: a thumbnail, a button that opens a file dialog, a button
that clears it, and a message under them when the image cannot be used."""

from pathlib import Path
from tkinter import filedialog

import customtkinter

from ..receipts.seller_profile import resolve_stamp_image
from .look import HINT_COLOURS, hint_font
from .stamp_image import stamp_thumbnail

FILE_TYPES = [("PNG 圖檔", "*.png"), ("所有檔案", "*")]
NO_IMAGE_TEXT = "（使用程式繪製的印章）"


class StampPicker(customtkinter.CTkFrame):
    def __init__(self, master, profile: Path, stored: str, on_change):
        super().__init__(master, fg_color="transparent")
        self._profile, self._on_change = profile, on_change
        self.value = ""  # what is saved: a usable image's path, or "" for the drawn stamp
        self.thumbnail = customtkinter.CTkLabel(
            self, text=NO_IMAGE_TEXT, font=hint_font(), width=150, height=72, anchor="w"
        )
        self.thumbnail.grid(row=0, column=0, sticky="w")
        self.choose_button = customtkinter.CTkButton(self, text="選擇圖檔…", width=96, command=self.choose)
        self.choose_button.grid(row=0, column=1, padx=(4, 8))
        self.clear_button = customtkinter.CTkButton(self, text="清除", width=64, command=self.clear)
        self.clear_button.grid(row=0, column=2)
        self.message = customtkinter.CTkLabel(
            self, text="", font=hint_font(), text_color=HINT_COLOURS["error"], anchor="w", height=16
        )
        self.message.grid(row=1, column=0, columnspan=3, sticky="w")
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
            self.message.configure(text=f"{path}：{error}")
        else:
            self.value = path
            self._thumbnail = customtkinter.CTkImage(light_image=image, dark_image=image, size=image.size)
            self.thumbnail.configure(image=self._thumbnail, text="")
            self.message.configure(text="")
        if notify:
            self._on_change()

    def clear(self) -> None:
        self.value = ""
        self.thumbnail.configure(image=None, text=NO_IMAGE_TEXT)
        self.message.configure(text="")
        self._on_change()

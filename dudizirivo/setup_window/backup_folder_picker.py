"""The optional folder that gets a copy of the register each time the program closes: its name, a
button that opens Tk's folder chooser and one that clears it, and under them a warning while the
folder is missing or cannot be written."""

from pathlib import Path
from tkinter import filedialog

import customtkinter

from ..receipts.seller_profile import resolve_stamp_image
from .backup_folder_check import backup_folder_warning
from .fitting_text import one_line
from .form_look import HINT_COLOURS, hint_font
from .stamp_picker import PREVIEW_SIZE, TEXT_MARGIN

NO_FOLDER_TEXT = "未設定（不自動備份）"
CHOOSER_TITLE = "選擇自動備份資料夾"
# The folder's name takes the place of a stamp's preview, so that the buttons stand in line with theirs.
NAME_HEIGHT = 28
WARNING_HEIGHT = 16


class BackupFolderPicker(customtkinter.CTkFrame):
    def __init__(self, master, profile: Path, stored: str, on_change):
        super().__init__(master, fg_color="transparent")
        self._profile, self._on_change = profile, on_change
        self.value = stored  # what is saved: the folder as written in the profile, or "" for none
        place = customtkinter.CTkFrame(self, width=PREVIEW_SIZE[0], height=NAME_HEIGHT, fg_color="transparent")
        place.grid(row=0, column=0)
        self.name = customtkinter.CTkLabel(place, text="", font=hint_font(), anchor="w")
        self.name.place(x=0, rely=0.5, anchor="w")
        self.choose_button = customtkinter.CTkButton(self, text="選擇…", width=96, command=self.choose)
        self.choose_button.grid(row=0, column=1, padx=(4, 8))
        self.clear_button = customtkinter.CTkButton(self, text="清除", width=64, command=self.clear)
        self.clear_button.grid(row=0, column=2)
        self.warning = customtkinter.CTkLabel(
            self, text="", font=hint_font(), anchor="w", height=WARNING_HEIGHT, text_color=HINT_COLOURS["warning"]
        )
        self.warning.grid(row=1, column=0, columnspan=3, sticky="w")
        self._show()

    def choose(self) -> None:
        current = self._folder()
        # Without a folder that is there, the home folder: Tk would start wherever the program was started.
        start = current if current is not None and current.is_dir() else Path.home()
        chosen = filedialog.askdirectory(parent=self, title=CHOOSER_TITLE, initialdir=str(start), mustexist=True)
        if chosen:
            # Tk gives forward slashes on Windows too; the profile gets the system's own form.
            self.value = str(Path(chosen))
            self._show()
            self._on_change()

    def clear(self) -> None:
        self.value = ""
        self._show()
        self._on_change()

    def check(self) -> None:
        """Looks at the folder again: a stick may have been pulled out or plugged in meanwhile."""
        folder = self._folder()
        self.warning.configure(text="" if folder is None else backup_folder_warning(folder))

    def _folder(self) -> Path | None:
        return resolve_stamp_image(self._profile, self.value) if self.value.strip() else None

    def _show(self) -> None:
        width = PREVIEW_SIZE[0] - TEXT_MARGIN
        shown = NO_FOLDER_TEXT if self._folder() is None else one_line(self.value, self.name.cget("font"), width)
        self.name.configure(text=shown)
        self.check()

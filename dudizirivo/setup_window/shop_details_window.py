"""The 店家資料 window: the form on the left, the sample receipt on the right."""

from pathlib import Path
from tkinter import messagebox

import customtkinter

from ..receipts.receipt_contract import (
    AFTER_WRITING,
    AFTER_WRITING_NONE,
    AFTER_WRITING_OPEN,
    AFTER_WRITING_PRINT,
    SELLER_STAMP_IMAGE_FIELDS,
    SELLER_TAX_ID,
    SELLER_TEXT_FIELDS,
)
from ..receipts.seller_profile import BACKUP_FOLDER, resolve_stamp_image
from ..windows.select_all import select_all_on_ctrl_a
from .backup_folder_picker import BackupFolderPicker
from .form_look import HINT_COLOURS, PANEL_COLOUR, entry_font, hint_font, label_font, title_font
from .preview_pane import PreviewPane
from .profile_document import ProfileDocument
from .shop_number_hint import shop_number_hint
from .stamp_picker import StampPicker

WINDOW_TITLE = "店家資料 - dudizirivo"
# How tools that cannot read the Chinese part of an X window name find the window.
WINDOW_TITLE_ASCII_END = " - dudizirivo"
FIELD_LABELS = {
    "name": "店名",
    "address": "地址",
    "phone": "電話",
    "tax_id": "統一編號或稅籍編號",
    "owner": "負責人",
}
STAMP_LABELS = {"exempt_stamp_image": "免用統一發票章圖檔", "owner_stamp_image": "負責人章圖檔"}
AFTER_WRITING_LABELS = {AFTER_WRITING_NONE: "不動作", AFTER_WRITING_OPEN: "開啟收據", AFTER_WRITING_PRINT: "列印收據"}
SAVED_TEXT = "已儲存。下一張收據就會使用新的店家資料。"
NUMBER_BLOCKS_SAVING = "統一編號或稅籍編號有誤，請修正後再儲存。"
SAVE_FAILED = "無法儲存 {path}：{error}"
# Tk's question box on X11 wraps its lines at 3 inches, so each line stays shorter than that.
UNSAVED_QUESTION = "要儲存店家資料的變更嗎？"
UNSAVED_DETAIL = "不儲存的話，這次的變更會遺失。"
ENTRY_WIDTH = 320


class SetupWindow:
    def __init__(self, app: customtkinter.CTk, profile: Path, renderer):
        self.app, self._renderer = app, renderer
        self.document = ProfileDocument(profile)
        stored = self.document.values()
        app.title(WINDOW_TITLE)
        form = customtkinter.CTkFrame(app, fg_color=PANEL_COLOUR)
        form.grid(row=0, column=0, sticky="nsew", padx=12, pady=12)
        customtkinter.CTkLabel(form, text="店家資料", font=title_font()).grid(
            row=0, column=0, columnspan=2, sticky="w", padx=12, pady=(10, 6)
        )
        self.entries: dict[str, customtkinter.CTkEntry] = {}
        self.hints: dict[str, customtkinter.CTkLabel] = {}
        row = 1
        for key in SELLER_TEXT_FIELDS:
            customtkinter.CTkLabel(form, text=FIELD_LABELS[key], font=label_font(), anchor="w").grid(
                row=row, column=0, sticky="w", padx=12
            )
            entry = customtkinter.CTkEntry(form, width=ENTRY_WIDTH, font=entry_font())
            entry.insert(0, stored[key])
            entry.grid(row=row, column=1, sticky="w", padx=12, pady=(6, 0))
            entry.bind("<KeyRelease>", self._typed, add="+")
            select_all_on_ctrl_a(entry)
            self.entries[key] = entry
            hint = customtkinter.CTkLabel(form, text="", font=hint_font(), anchor="w", height=16)
            hint.grid(row=row + 1, column=1, sticky="w", padx=14)
            self.hints[key] = hint
            row += 2
        self.stamps = {}
        for key in SELLER_STAMP_IMAGE_FIELDS:
            # Labels share the fields' column, so that every control of the form starts at one edge.
            customtkinter.CTkLabel(form, text=STAMP_LABELS[key], font=label_font(), anchor="w").grid(
                row=row, column=0, sticky="w", padx=12
            )
            self.stamps[key] = StampPicker(form, profile, stored[key], self._changed)
            self.stamps[key].grid(row=row, column=1, sticky="w", padx=12, pady=4)
            row += 1
        self.after_writing = customtkinter.StringVar(value=stored[AFTER_WRITING])
        customtkinter.CTkLabel(form, text="收據輸出後", font=label_font(), anchor="w").grid(
            row=row, column=0, sticky="w", padx=12
        )
        choices = customtkinter.CTkFrame(form, fg_color="transparent")
        choices.grid(row=row, column=1, sticky="w", padx=12, pady=8)
        for choice, text in AFTER_WRITING_LABELS.items():
            customtkinter.CTkRadioButton(
                choices, text=text, value=choice, variable=self.after_writing, command=self._changed, font=entry_font()
            ).pack(side="left", padx=(0, 12))
        row += 1
        customtkinter.CTkLabel(form, text="自動備份資料夾", font=label_font(), anchor="w").grid(
            row=row, column=0, sticky="nw", padx=12, pady=(4, 0)
        )
        self.backup_folder = BackupFolderPicker(form, profile, stored[BACKUP_FOLDER], self._changed)
        self.backup_folder.grid(row=row, column=1, sticky="w", padx=12, pady=(4, 0))
        row += 1
        self.save_button = customtkinter.CTkButton(form, text="儲存", font=label_font(), command=self.save)
        self.save_button.grid(row=row, column=1, sticky="e", padx=12, pady=8)
        self.status = customtkinter.CTkLabel(
            form, text=self.document.problem, font=hint_font(), anchor="w", wraplength=460, justify="left"
        )
        self.status.grid(row=row + 1, column=0, columnspan=2, sticky="w", padx=12, pady=(0, 10))
        self.preview = PreviewPane(app, renderer.render_preview_png, self.seller_values)
        self.preview.grid(row=0, column=1, sticky="n", padx=(0, 12), pady=12)

        self._saved = self._shown = self.values()
        self._show_number_hint()
        self.preview.redraw()
        app.bind("<Control-s>", lambda _event: self.save())
        app.bind("<Escape>", lambda _event: self.close())
        app.protocol("WM_DELETE_WINDOW", self.close)
        app.after_idle(self.entries["name"].focus_set)

    def values(self) -> dict[str, str]:
        """What saving writes."""
        values = {key: self.entries[key].get() for key in SELLER_TEXT_FIELDS}
        values[SELLER_TAX_ID] = self._number_hint().digits
        values |= {key: picker.value for key, picker in self.stamps.items()}
        values[AFTER_WRITING] = self.after_writing.get()
        values[BACKUP_FOLDER] = self.backup_folder.value
        return values

    def seller_values(self) -> dict[str, str]:
        """The seller as the renderer takes it: stamp images as the worker finds them."""
        values = self.values()
        del values[AFTER_WRITING], values[BACKUP_FOLDER]
        for key in SELLER_STAMP_IMAGE_FIELDS:
            if values[key]:
                values[key] = str(resolve_stamp_image(self.document.path, values[key]))
        return values

    @property
    def unsaved(self) -> bool:
        return self.values() != self._saved

    def save(self) -> bool:
        if self._number_hint().blocks_saving:
            self._tell(NUMBER_BLOCKS_SAVING, "error")
            self.entries[SELLER_TAX_ID].focus_set()
            return False
        values = self.values()
        try:
            self.document.save(values)
        except OSError as error:
            self._tell(SAVE_FAILED.format(path=self.document.path, error=error.strerror or error), "error")
            return False
        self._saved = values
        self._tell(SAVED_TEXT, "ok")
        self.backup_folder.check()
        return True

    def close(self) -> None:
        if self.unsaved:
            answer = messagebox.askyesnocancel(WINDOW_TITLE, UNSAVED_QUESTION, detail=UNSAVED_DETAIL, parent=self.app)
            if answer is None or (answer and not self.save()):
                return
        self.app.destroy()

    def _typed(self, _event=None) -> None:
        self._show_number_hint()
        self._changed()

    def _changed(self) -> None:
        # Keys that change nothing (Tab, Ctrl+S) must not clear what the status line says.
        values = self.values()
        if values == self._shown:
            return
        self._shown = values
        self._tell("", "")
        self.preview.redraw_soon()

    def _number_hint(self):
        return shop_number_hint(self._renderer.read_shop_number, self.entries[SELLER_TAX_ID].get())

    def _show_number_hint(self) -> None:
        hint = self._number_hint()
        self.hints[SELLER_TAX_ID].configure(text=hint.text, text_color=HINT_COLOURS[hint.level])

    def _tell(self, text: str, level: str) -> None:
        self.status.configure(text=text, text_color=HINT_COLOURS[level])

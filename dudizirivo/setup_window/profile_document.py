"""seller.toml as the 店家資料 window reads and saves it: the form's values in and out, the file's
comments and layout kept."""

import shutil
from pathlib import Path

import tomlkit
from tomlkit.exceptions import TOMLKitError

from ..files.atomic_write import write_atomically
from ..receipts.receipt_contract import AFTER_WRITING, AFTER_WRITING_CHOICES, AFTER_WRITING_NONE, SELLER_FIELDS
from ..receipts.seller_profile import AFTER_WRITING_COMMENT, BACKUP_FOLDER, BACKUP_FOLDER_COMMENT, NEW_PROFILE

FORM_KEYS = SELLER_FIELDS + (AFTER_WRITING, BACKUP_FOLDER)
# A file from before a choice existed gets it with its explanation.
ADDED_WITH_COMMENT = {AFTER_WRITING: AFTER_WRITING_COMMENT, BACKUP_FOLDER: BACKUP_FOLDER_COMMENT}
# Keys a file may do without: left out while blank.
OPTIONAL_KEYS = (BACKUP_FOLDER,)
# Where a file that could not be read is kept when the window saves over it.
BROKEN_COPY_SUFFIX = ".unreadable"


class ProfileDocument:
    def __init__(self, path: Path):
        self.path = path
        self.problem = ""  # for the shop: why the file's values could not be shown
        self._unreadable = False
        try:
            text = path.read_text(encoding="utf-8")
        except FileNotFoundError:
            text = NEW_PROFILE
        except (OSError, UnicodeDecodeError) as error:
            text, self._unreadable = NEW_PROFILE, True
            self.problem = f"無法讀取 {path}（{error}）；儲存時原檔案會另存為 {path.name}{BROKEN_COPY_SUFFIX}。"
        try:
            self._document = tomlkit.parse(text)
        except TOMLKitError as error:
            self._document, self._unreadable = tomlkit.parse(NEW_PROFILE), True
            self.problem = f"{path} 的格式有誤（{error}）；儲存時原檔案會另存為 {path.name}{BROKEN_COPY_SUFFIX}。"

    def values(self) -> dict[str, str]:
        values = dict.fromkeys(SELLER_FIELDS, "") | {AFTER_WRITING: AFTER_WRITING_NONE, BACKUP_FOLDER: ""}
        for key in FORM_KEYS:
            value = self._document.get(key)
            if isinstance(value, str):
                values[key] = str(value)
        if values[AFTER_WRITING] not in AFTER_WRITING_CHOICES:
            values[AFTER_WRITING] = AFTER_WRITING_NONE
        return values

    def save(self, values: dict[str, str]) -> None:
        """Writes `values` into the file at once or not at all; raises OSError."""
        if self._unreadable and self.path.exists():
            shutil.copy2(self.path, self.path.with_name(self.path.name + BROKEN_COPY_SUFFIX))
            self._unreadable = False
        for key in FORM_KEYS:
            value = values[key]
            if key not in self._document:
                if key in OPTIONAL_KEYS and not value:
                    continue
                self._add_missing(key)
            elif self._document[key] == value:
                continue  # left as written, e.g. a Windows path in single quotes
            self._document[key] = value
        self.path.parent.mkdir(parents=True, exist_ok=True)
        write_atomically(self.path, tomlkit.dumps(self._document).encode("utf-8"))

    def _add_missing(self, key: str) -> None:
        if key in ADDED_WITH_COMMENT:
            self._document.add(tomlkit.nl())
            self._document.add(tomlkit.comment(ADDED_WITH_COMMENT[key]))

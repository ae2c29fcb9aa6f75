"""The seller profile: the shop's details printed on every receipt, and what follows each written
receipt, in a TOML file that the 店家資料 window (or the shop, by hand) edits.

The file is created with empty values and explanations on first run. It is read again whenever it
changes, so an edit reaches the next receipt. A broken file never stops the worker: the problem is
logged once and the affected values are left empty.
"""

import tomllib
from pathlib import Path

from .receipt_contract import (
    AFTER_WRITING,
    AFTER_WRITING_CHOICES,
    AFTER_WRITING_NONE,
    SELLER_FIELDS,
    SELLER_NAME,
    SELLER_STAMP_IMAGE_FIELDS,
)

AFTER_WRITING_COMMENT = '收據輸出後 (after a receipt is written): "none" 不動作, "open" 開啟收據, "print" 列印收據'
# Optional: the folder (a USB stick, a cloud folder) that gets a copy of the register each time the
# program closes. Not printed; absent or "" means no automatic backup.
BACKUP_FOLDER = "backup_folder"
BACKUP_FOLDER_COMMENT = (
    "自動備份資料夾 (backup folder): 每次關閉 dudizirivo 時，收據簿會備份到這個資料夾（例如隨身碟），"
    "只留最近的幾份；留空則不自動備份"
)

NEW_PROFILE_TEMPLATE = """\
# dudizirivo 店家資料 (seller profile): printed on every receipt.
# 用「店家資料」視窗 (dudizirivo setup) 填寫，或在引號之間填入資料後存檔；下一張收據就會使用。
# Fill it in with the 店家資料 window (dudizirivo setup), or fill in the quotes and save.

# 店名 (shop name)
name = ""
# 地址 (address)
address = ""
# 電話 (phone), e.g. "02-1234-5678"
phone = ""
# 統一編號 (8 碼) 或稅籍編號 (9 碼): the shop's unified business number or tax registration number
tax_id = ""
# 負責人 (owner)
owner = ""

# 自備印章圖檔 (optional): your own stamp images, PNG with a transparent background.
# Leave empty to have the stamps drawn. Relative paths start in this file's folder.
# Write Windows paths in single quotes, e.g. 'C:\\Users\\me\\Pictures\\stamp.png'
# 免用統一發票專用章 (exemption stamp)
exempt_stamp_image = ""
# 負責人章 (owner's seal)
owner_stamp_image = ""

# {after_comment}
after_writing = "none"
"""


NEW_PROFILE = NEW_PROFILE_TEMPLATE.format(after_comment=AFTER_WRITING_COMMENT)


def empty_profile() -> dict[str, str]:
    return dict.fromkeys(SELLER_FIELDS, "")


def resolve_stamp_image(profile: Path, value: str) -> Path:
    """Where a path in the profile (a stamp image, the backup folder) points: relative paths start
    in its folder."""
    image = Path(value).expanduser()
    return image if image.is_absolute() else profile.parent / image


def has_shop_name(profile: Path) -> bool:
    """Whether the profile names the shop; cheap enough for every start (no window toolkit)."""
    try:
        name = tomllib.loads(profile.read_bytes().decode("utf-8")).get(SELLER_NAME)
    except (OSError, UnicodeDecodeError, tomllib.TOMLDecodeError):
        return False
    return isinstance(name, str) and bool(name.strip())


class SellerProfile:
    def __init__(self, path: Path, log):
        self._path, self._log = path, log
        self._seen = object()  # no version of the file read yet
        self._values = empty_profile()
        self._after_writing = AFTER_WRITING_NONE
        self._backup_folder = None

    def create_if_missing(self) -> None:
        try:
            self._path.parent.mkdir(parents=True, exist_ok=True)
            try:
                with open(self._path, "x", encoding="utf-8") as file:
                    file.write(NEW_PROFILE)
            except FileExistsError:
                return
        except OSError as error:
            self._log.error(
                "could not create the seller profile %s (%s); receipts carry no seller details", self._path, error
            )
            return
        self._log.info("created the seller profile %s; fill it in to print the shop's details", self._path)

    def read(self) -> dict[str, str]:
        """The seller fields, all texts, "" when unset or unusable."""
        self._refresh()
        return dict(self._values)

    def after_writing(self) -> str:
        """One of AFTER_WRITING_CHOICES; "none" when unset or unusable."""
        self._refresh()
        return self._after_writing

    def backup_folder(self) -> Path | None:
        """Where a copy of the register goes each time the program closes; None when unset or unusable."""
        self._refresh()
        return self._backup_folder

    def _refresh(self) -> None:
        version = self._version()
        if version != self._seen:
            self._seen = version
            self._values, self._after_writing, self._backup_folder = self._load()

    def _version(self):
        try:
            status = self._path.stat()
        except OSError:
            return None
        return status.st_mtime_ns, status.st_size

    def _load(self) -> tuple[dict[str, str], str, Path | None]:
        values, after_writing, backup_folder = empty_profile(), AFTER_WRITING_NONE, None
        try:
            document = tomllib.loads(self._path.read_bytes().decode("utf-8"))
        except (OSError, UnicodeDecodeError, tomllib.TOMLDecodeError) as error:
            self._log.error(
                "seller profile %s cannot be read (%s); receipts carry no seller details until it is fixed",
                self._path,
                error,
            )
            return values, after_writing, backup_folder
        for key, value in document.items():
            if key == AFTER_WRITING:
                after_writing = self._after_writing_choice(value)
            elif key == BACKUP_FOLDER:
                backup_folder = self._backup_folder_of(value)
            elif key not in values:
                self._log.warning("seller profile %s: unknown field %r ignored", self._path, key)
            elif not isinstance(value, str):
                self._log.error(
                    'seller profile %s: %s must be text in quotes, e.g. %s = "..."; left empty', self._path, key, key
                )
            elif key in SELLER_STAMP_IMAGE_FIELDS:
                values[key] = self._stamp_image(key, value)
            else:
                values[key] = value
        return values, after_writing, backup_folder

    def _after_writing_choice(self, value) -> str:
        if value in AFTER_WRITING_CHOICES:
            return value
        self._log.error(
            "seller profile %s: %s must be one of %s; nothing is done after writing",
            self._path,
            AFTER_WRITING,
            ", ".join(f'"{choice}"' for choice in AFTER_WRITING_CHOICES),
        )
        return AFTER_WRITING_NONE

    def _backup_folder_of(self, value) -> Path | None:
        if not isinstance(value, str):
            self._log.error(
                "seller profile %s: %s must be a folder in quotes, e.g. %s = 'E:\\receipts'; no automatic backup",
                self._path,
                BACKUP_FOLDER,
                BACKUP_FOLDER,
            )
            return None
        return resolve_stamp_image(self._path, value) if value.strip() else None

    def _stamp_image(self, key: str, value: str) -> str:
        if not value:
            return ""
        image = resolve_stamp_image(self._path, value)
        if not image.is_file():
            self._log.warning(
                "seller profile %s: %s %s is not a file; the stamp is drawn instead", self._path, key, image
            )
            return ""
        return str(image)

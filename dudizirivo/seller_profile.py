"""The seller profile: the shop's details printed on every receipt, in a TOML file the shop edits.

The file is created with empty values and explanations on first run. It is read again whenever it
changes, so an edit reaches the next receipt. A broken file never stops the worker: the problem is
logged once and the affected values are left empty.
"""

import tomllib
from pathlib import Path

from .receipt_contract import SELLER_FIELDS
from .receipt_contract import SELLER_STAMP_IMAGE_FIELDS as STAMP_IMAGE_FIELDS

NEW_PROFILE = """\
# dudizirivo 賣方資料 (seller profile): printed on every receipt.
# 在引號之間填入資料後存檔，下一張收據就會使用。
# Fill in the quotes and save; the next receipt uses it.

# 店名 (shop name)
name = ""
# 地址 (address)
address = ""
# 電話 (phone), e.g. "02-1234-5678"
phone = ""
# 稅籍編號 (tax registration number)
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
"""


def empty_profile() -> dict[str, str]:
    return dict.fromkeys(SELLER_FIELDS, "")


class SellerProfile:
    def __init__(self, path: Path, log):
        self._path, self._log = path, log
        self._seen = object()  # no version of the file read yet
        self._values = empty_profile()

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
        version = self._version()
        if version != self._seen:
            self._seen, self._values = version, self._load()
        return dict(self._values)

    def _version(self):
        try:
            status = self._path.stat()
        except OSError:
            return None
        return status.st_mtime_ns, status.st_size

    def _load(self) -> dict[str, str]:
        values = empty_profile()
        try:
            document = tomllib.loads(self._path.read_bytes().decode("utf-8"))
        except (OSError, UnicodeDecodeError, tomllib.TOMLDecodeError) as error:
            self._log.error(
                "seller profile %s cannot be read (%s); receipts carry no seller details until it is fixed",
                self._path,
                error,
            )
            return values
        for key, value in document.items():
            if key not in values:
                self._log.warning("seller profile %s: unknown field %r ignored", self._path, key)
            elif not isinstance(value, str):
                self._log.error(
                    'seller profile %s: %s must be text in quotes, e.g. %s = "..."; left empty', self._path, key, key
                )
            elif key in STAMP_IMAGE_FIELDS:
                values[key] = self._stamp_image(key, value)
            else:
                values[key] = value
        return values

    def _stamp_image(self, key: str, value: str) -> str:
        if not value:
            return ""
        image = Path(value).expanduser()
        if not image.is_absolute():
            image = self._path.parent / image
        if not image.is_file():
            self._log.warning(
                "seller profile %s: %s %s is not a file; the stamp is drawn instead", self._path, key, image
            )
            return ""
        return str(image)

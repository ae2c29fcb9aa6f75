"""What the 店家資料 window says beside the shop's number while it is typed."""

from dataclasses import dataclass

from .._renderer import ShopNumberKind

LEVEL_NONE, LEVEL_OK, LEVEL_WARNING, LEVEL_ERROR = "", "ok", "warning", "error"


@dataclass(frozen=True)
class NumberHint:
    level: str
    text: str
    digits: str  # what is saved: ASCII digits, or the text as typed when it is no number

    @property
    def blocks_saving(self) -> bool:
        return self.level == LEVEL_ERROR


@dataclass(frozen=True)
class _Reading:
    typed: str
    digits: str
    passes_check: bool
    label: str


def _empty(_reading: _Reading) -> NumberHint:
    return NumberHint(LEVEL_NONE, "", "")


def _unified_business_number(reading: _Reading) -> NumberHint:
    if reading.passes_check:
        return NumberHint(LEVEL_OK, f"{reading.label}：檢查碼正確", reading.digits)
    return NumberHint(LEVEL_WARNING, f"{reading.label}檢查碼不符，請再核對；確定無誤仍可儲存", reading.digits)


def _tax_registration_number(reading: _Reading) -> NumberHint:
    return NumberHint(LEVEL_OK, reading.label, reading.digits)


def _wrong_length(reading: _Reading) -> NumberHint:
    return NumberHint(LEVEL_ERROR, f"統一編號為 8 碼、稅籍編號為 9 碼，目前是 {len(reading.digits)} 碼", reading.digits)


def _not_digits(reading: _Reading) -> NumberHint:
    return NumberHint(LEVEL_ERROR, "只能填數字（全形數字也可以）", reading.typed)


HINTS_BY_KIND = {
    ShopNumberKind.EMPTY: _empty,
    ShopNumberKind.UNIFIED_BUSINESS_NUMBER: _unified_business_number,
    ShopNumberKind.TAX_REGISTRATION_NUMBER: _tax_registration_number,
    ShopNumberKind.WRONG_LENGTH: _wrong_length,
    ShopNumberKind.NOT_DIGITS: _not_digits,
}


def shop_number_hint(read_shop_number, typed: str) -> NumberHint:
    """`read_shop_number` is the renderer's reading of a typed number."""
    kind, digits, passes_check, label = read_shop_number(typed)
    return HINTS_BY_KIND[kind](_Reading(typed, digits, passes_check, label))

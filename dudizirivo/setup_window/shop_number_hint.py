"""What the 店家資料 window says beside the shop's number while it is typed."""

from dataclasses import dataclass

# Kinds as the renderer's read_shop_number names them.
UNIFIED_BUSINESS_NUMBER = "unified_business_number"
TAX_REGISTRATION_NUMBER = "tax_registration_number"
WRONG_LENGTH = "wrong_length"
NOT_DIGITS = "not_digits"

LEVEL_NONE, LEVEL_OK, LEVEL_WARNING, LEVEL_ERROR = "", "ok", "warning", "error"


@dataclass(frozen=True)
class NumberHint:
    level: str
    text: str
    digits: str  # what is saved: ASCII digits, or the text as typed when it is no number

    @property
    def blocks_saving(self) -> bool:
        return self.level == LEVEL_ERROR


def shop_number_hint(read_shop_number, typed: str) -> NumberHint:
    """`read_shop_number` is the renderer's reading of a typed number."""
    kind, digits, passes_check, label = read_shop_number(typed)
    if kind == UNIFIED_BUSINESS_NUMBER and passes_check:
        return NumberHint(LEVEL_OK, f"{label}：檢查碼正確", digits)
    if kind == UNIFIED_BUSINESS_NUMBER:
        return NumberHint(LEVEL_WARNING, f"{label}檢查碼不符，請再核對；確定無誤仍可儲存", digits)
    if kind == TAX_REGISTRATION_NUMBER:
        return NumberHint(LEVEL_OK, label, digits)
    if kind == WRONG_LENGTH:
        return NumberHint(LEVEL_ERROR, f"統一編號為 8 碼、稅籍編號為 9 碼，目前是 {len(digits)} 碼", digits)
    if kind == NOT_DIGITS:
        return NumberHint(LEVEL_ERROR, "只能填數字（全形數字也可以）", typed)
    return NumberHint(LEVEL_NONE, "", "")

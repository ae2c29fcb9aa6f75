"""The hint beside the shop's number follows the renderer's reading of it, for every kind the
renderer can tell."""

import pytest

from dudizirivo import _renderer
from dudizirivo.setup_window.shop_number_hint import (
    HINTS_BY_KIND,
    LEVEL_ERROR,
    LEVEL_NONE,
    LEVEL_OK,
    LEVEL_WARNING,
    shop_number_hint,
)


def test_every_kind_the_renderer_tells_has_a_hint():
    assert set(HINTS_BY_KIND) == set(_renderer.ShopNumberKind.__members__.values())


@pytest.mark.parametrize(
    ("typed", "level", "text", "saved"),
    [
        (" \u3000", LEVEL_NONE, "", ""),
        ("０４５９５２５７", LEVEL_OK, "統一編號：檢查碼正確", "04595257"),
        ("04595258", LEVEL_WARNING, "統一編號檢查碼不符，請再核對；確定無誤仍可儲存", "04595258"),
        ("123456789", LEVEL_OK, "稅籍編號", "123456789"),
        ("12345", LEVEL_ERROR, "統一編號為 8 碼、稅籍編號為 9 碼，目前是 5 碼", "12345"),
        ("12-34", LEVEL_ERROR, "只能填數字（全形數字也可以）", "12-34"),
    ],
)
def test_hint_and_saved_digits_follow_the_reading(typed, level, text, saved):
    hint = shop_number_hint(_renderer.read_shop_number, typed)
    assert (hint.level, hint.text, hint.digits) == (level, text, saved)
    assert hint.blocks_saving == (level == LEVEL_ERROR)

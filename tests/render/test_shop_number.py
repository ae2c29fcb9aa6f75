"""The shop's number is labelled by its kind on the receipt, and the set-up window's ways into the
renderer: reading a typed number and drawing a sample receipt into memory."""

import io

import pytest
from PIL import Image

from .receipts import SELLER, pdf_text, receipt_job


@pytest.mark.parametrize(
    ("typed", "label", "printed"),
    [
        ("04595257", "統一編號", "04595257"),
        ("０４５９５２５７", "統一編號", "04595257"),
        ("123456789", "稅籍編號", "123456789"),
        ("12-34", "稅籍編號", "12-34"),  # a number of the wrong shape is printed as typed
    ],
)
def test_header_and_stamp_label_the_number_by_its_kind(renderer, tmp_path, typed, label, printed):
    pdf = tmp_path / "r.pdf"
    renderer.render_receipt(receipt_job(), "115-000500", dict(SELLER, tax_id=typed), str(pdf), None)
    text = pdf_text(pdf)
    assert f"{label} {printed}" in text  # the header
    assert f"{label}：{printed}" in text  # the exemption stamp
    # The buyer's line always says 統一編號; 稅籍編號 must be gone for an 8-digit shop number.
    assert ("稅籍編號" in text) == (label == "稅籍編號")


def test_read_shop_number_gives_kind_digits_check_and_label(renderer):
    kind = renderer.ShopNumberKind
    assert renderer.read_shop_number("０４５９５２５７") == (kind.UNIFIED_BUSINESS_NUMBER, "04595257", True, "統一編號")
    assert renderer.read_shop_number("04595258") == (kind.UNIFIED_BUSINESS_NUMBER, "04595258", False, "統一編號")
    assert renderer.read_shop_number("123456789")[::3] == (kind.TAX_REGISTRATION_NUMBER, "稅籍編號")
    assert renderer.read_shop_number("12345")[:2] == (kind.WRONG_LENGTH, "12345")
    assert renderer.read_shop_number("12a")[:2] == (kind.NOT_DIGITS, "")
    assert renderer.read_shop_number(" ")[:2] == (kind.EMPTY, "")


def test_preview_is_drawn_into_memory_and_follows_the_seller(renderer, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    first = renderer.render_preview_png(receipt_job(), "115-000001", SELLER)
    second = renderer.render_preview_png(receipt_job(), "115-000001", dict(SELLER, name="大象文具行"))
    assert first.startswith(b"\x89PNG") and first != second
    assert Image.open(io.BytesIO(first)).size[0] > 900
    assert list(tmp_path.iterdir()) == []

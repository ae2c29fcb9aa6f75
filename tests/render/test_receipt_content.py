"""What a rendered receipt says, read back from its PDF."""

import re
import subprocess

import pytest

from dudizirivo.receipts.receipt_contract import WARNING_BUYER_TAX_ID_CHECK, WARNING_TEXT_CUT

from .receipts import ITEMS, ROC_DATE, SELLER, TOTAL_DIGITS, TOTAL_WORDS, pdf_text, receipt_job


@pytest.mark.parametrize("template", ["一般格式", "貓咪格式"])
def test_pdf_holds_buyer_items_amounts_numerals_and_date(renderer, tmp_path, template):
    pdf = tmp_path / "r.pdf"
    renderer.render_receipt(receipt_job(template), "115-000123", SELLER, str(pdf), None)
    text = pdf_text(pdf)
    expected = [
        "免用統一發票收據",
        "115-000123",
        "王小明企業社",
        "04595257",
        SELLER["name"],
        TOTAL_DIGITS,
        TOTAL_WORDS,
        ROC_DATE,
        "240",
        "285",
        "1,050",
    ]
    expected += [name for name, _, _ in ITEMS]
    assert [piece for piece in expected if piece not in text] == []


def test_without_date_the_date_line_is_left_to_write_on(renderer, tmp_path):
    pdf = tmp_path / "r.pdf"
    renderer.render_receipt(receipt_job(show_date=False), "115-000123", SELLER, str(pdf), None)
    text = pdf_text(pdf)
    assert "中華民國" in text
    assert "115" not in text.replace("115-000123", "")


def test_amounts_stay_exact_far_beyond_what_the_window_shows(renderer, tmp_path):
    pdf = tmp_path / "r.pdf"
    job = receipt_job(items=[("整批", 10**12, 10**4 + 5), ("退貨", -1, 5)])
    renderer.render_receipt(job, "115-000124", SELLER, str(pdf), None)
    text = pdf_text(pdf)
    assert "10,005,000,000,000,000" in text
    assert "10,004,999,999,999,995" in text
    assert "新臺幣壹京零肆兆玖仟玖佰玖拾玖億玖仟玖佰玖拾玖萬玖仟玖佰玖拾伍元整" in text


# Each line fits in 64 bits; only the sum does not, so a total kept in 64 bits goes wrong.
BEYOND_64_BITS = "玖佰貳拾貳京參仟參佰柒拾貳兆零參佰陸拾捌億伍仟肆佰柒拾柒萬伍仟捌佰零玖元整"  # 2**63 + 1


@pytest.mark.parametrize(
    ("items", "total_digits", "total_words"),
    [
        ([("甲", 1, 2**62 + 1), ("乙", 1, 2**62)], "9,223,372,036,854,775,809", "新臺幣" + BEYOND_64_BITS),
        ([("退", -1, 2**63), ("退二", -1, 1)], "-9,223,372,036,854,775,809", "新臺幣負" + BEYOND_64_BITS),
        ([("退貨", -3, 120)], "-360", "新臺幣負參佰陸拾元整"),
    ],
    ids=["above_2_63", "below_minus_2_63", "negative"],
)
def test_the_total_is_exact_beyond_64_bits_and_below_zero(renderer, tmp_path, items, total_digits, total_words):
    pdf = tmp_path / "r.pdf"
    renderer.render_receipt(receipt_job(items=items), "115-000127", SELLER, str(pdf), None)
    # Long amounts wrap inside their cells; the text is read without the line breaks.
    text = "".join(pdf_text(pdf).split())
    total_line = text.split("總計金額")[1]
    assert total_words in total_line
    assert total_digits in total_line.replace(total_words, " ").split()


def test_rows_beyond_one_page_continue_on_the_next(renderer, tmp_path):
    pdf, png = tmp_path / "r.pdf", tmp_path / "r.png"
    items = [(f"品項{i:02d}", 1, i) for i in range(1, 26)]
    items[22] = ("品項23" + "很長" * 60, 1, 23)
    warnings = renderer.render_receipt(receipt_job(items=items), "115-000125", SELLER, str(pdf), str(png))
    assert warnings == [(WARNING_TEXT_CUT, "item 23 name is too long to print in full")]
    text = pdf_text(pdf)
    pages = text.split("\f")
    assert [name for name, _, _ in items if name[:4] not in text] == []
    assert "品項20" in pages[0] and "品項21" in pages[1]
    assert "新臺幣參佰貳拾伍元整" in pages[1] and "新臺幣" not in pages[0]
    info = subprocess.run(["pdfinfo", str(pdf)], capture_output=True, text=True, check=True).stdout
    assert re.search(r"^Pages:\s+2$", info, re.M)


@pytest.mark.parametrize(
    ("tax_number", "warned"),
    # "0000000P" passes the weighted sum when its letter is counted as a digit (P - 0 = 32, 3 + 2 = 5).
    [("04595257", False), ("04595258", True), ("0000000P", True), ("", False)],
)
def test_buyer_tax_number_is_checked_and_printed_as_typed(renderer, tmp_path, tax_number, warned):
    pdf = tmp_path / "r.pdf"
    job = dict(receipt_job(), 買受人統一編號=tax_number)
    warnings = renderer.render_receipt(job, "115-000126", SELLER, str(pdf), None)
    assert any(code == WARNING_BUYER_TAX_ID_CHECK and "統一編號" in message for code, message in warnings) == warned
    assert tax_number in pdf_text(pdf)


def test_long_texts_are_shortened_on_the_page_and_reported(renderer, tmp_path):
    job = dict(receipt_job(), 買受人="很長的買受人名稱" * 12)
    job["品名"] = ["非常長的商品名稱" * 10] + job["品名"][1:]
    warnings = renderer.render_receipt(job, "115-000127", SELLER, str(tmp_path / "r.pdf"), None)
    assert [w for w in warnings if w[0] == WARNING_TEXT_CUT] == [
        (WARNING_TEXT_CUT, "buyer's name is too long to print in full"),
        (WARNING_TEXT_CUT, "item 1 name is too long to print in full"),
    ]

"""The renderer takes a job only as the receipt contract types it: nothing is read leniently."""

import pytest

from .receipts import SELLER, pdf_text, receipt_job

MISSING = object()

# key of a good job, the value put there (MISSING: the key is taken out) -> error, message piece
BROKEN_JOBS = {
    "quantity as text": ("數量", ["１_０", 1, 1], TypeError, "\"數量\"\\[0\\] must be int, found str: '１_０'"),
    "quantity as bool": ("數量", [1, True, 1], TypeError, '"數量"\\[1\\] must be int, found bool'),
    "quantity as fraction": ("數量", [1.5, 1, 1], TypeError, '"數量"\\[0\\] must be int, found float: 1.5'),
    "price as float": ("單件價格", [1, 1, 1.0], TypeError, '"單件價格"\\[2\\] must be int, found float'),
    "items as tuple": ("品名", ("a", "b", "c"), TypeError, '"品名" must be list, found tuple'),
    "name as int": ("品名", ["a", 2, "c"], TypeError, '"品名"\\[1\\] must be str, found int'),
    "buyer as None": ("買受人", None, TypeError, '"買受人" must be str, found NoneType'),
    "flag as int": ("顯示日期", 1, TypeError, '"顯示日期" must be bool, found int'),
    "flag as text": ("顯示負責人章", "on", TypeError, '"顯示負責人章" must be bool, found str'),
    "year as text": ("年", "2026", TypeError, "\"年\" must be int, found str: '2026'"),
    "month as bool": ("月", True, TypeError, '"月" must be int, found bool'),
    "missing buyer": ("買受人", MISSING, KeyError, 'has no key "買受人"'),
    "missing day": ("日", MISSING, KeyError, 'has no key "日"'),
    "unknown template": ("版本", "特別版", ValueError, 'must be "一般格式" or "貓咪格式", found "特別版"'),
    "template in a longer name": ("版本", "新版貓咪格式", ValueError, 'found "新版貓咪格式"'),
    "unknown key": ("備註", "x", ValueError, "unknown key '備註'"),
    "unequal lists": ("單件價格", [1], ValueError, "differ in length \\(3, 3, 1\\)"),
}


@pytest.mark.parametrize("case", BROKEN_JOBS)
def test_a_job_that_breaks_the_contract_is_refused_naming_key_and_value(renderer, tmp_path, case):
    key, value, error, message = BROKEN_JOBS[case]
    job = receipt_job()
    if value is MISSING:
        del job[key]
    else:
        job[key] = value
    with pytest.raises(error, match=message):
        renderer.render_receipt(job, "115-000410", SELLER, str(tmp_path / "r.pdf"), None)
    assert list(tmp_path.iterdir()) == []


@pytest.mark.parametrize(
    "job, seller, error, message",
    [
        ([("買受人", "x")], SELLER, TypeError, "receipt job must be dict, found list"),
        (receipt_job(), {**SELLER, "owner": 7}, TypeError, 'seller profile field "owner" must be str, found int'),
        (receipt_job(), {**SELLER, "fax": ""}, ValueError, 'seller profile has an unknown field "fax"'),
    ],
    ids=["job not a dict", "seller field not text", "unknown seller field"],
)
def test_a_job_or_seller_of_the_wrong_shape_is_refused(renderer, tmp_path, job, seller, error, message):
    with pytest.raises(error, match=message):
        renderer.render_receipt(job, "115-000411", seller, str(tmp_path / "r.pdf"), None)


def test_numbers_of_any_size_and_sign_arrive_exactly_and_a_job_may_have_no_template(renderer, tmp_path):
    pdf = tmp_path / "r.pdf"
    job = receipt_job(items=[("大", 2**64 + 1, -(10**30) - 7)])
    del job["版本"]
    renderer.render_receipt(job, "115-000412", {"name": "小店"}, str(pdf), None)
    text = "".join(pdf_text(pdf).split())  # long amounts wrap in their cells
    product = f"{(2**64 + 1) * (-(10**30) - 7):,}"
    assert product in text and f"{2**64 + 1:,}" in text and "小店" in text

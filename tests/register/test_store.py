"""Finding receipts in the register: newest first, by month, by a part of the number, buyer or tax
number, page by page; one receipt with its items; the outcome of a job."""

import datetime

import pytest

from dudizirivo.register.job_fields import MAX_LISTED_CHARS
from dudizirivo.register.journal import Journal
from dudizirivo.register.months import Month, parse_month
from dudizirivo.register.records import BAD_DATE, DISK_FULL, Failure, Item
from dudizirivo.register.store import ReceiptStore
from tests.host.jobs import make_job

from .every_status import december

BIG = 10**30


def test_receipts_are_listed_newest_first_and_filtered_by_month_and_search(store, issue):
    issue("王小明企業社", date=(2026, 11, 30))
    issue("陳大華", tax_id="12345678", date=(2026, 12, 13))
    issue("100%_純\\果汁", date=(2026, 12, 1))
    issue("林美麗", date=(2025, 12, 31))

    assert [r.buyer for r in store.list_receipts()] == ["陳大華", "100%_純\\果汁", "王小明企業社", "林美麗"]
    december = parse_month("115-12")
    assert [r.number for r in store.list_receipts(month=december)] == ["115-000002", "115-000003"]
    assert store.count_receipts(month=december) == 2
    assert store.months() == [Month(2026, 12), Month(2026, 11), Month(2025, 12)]
    for search, found in [
        ("大華", ["陳大華"]),
        ("12345", ["陳大華"]),
        ("114-000001", ["林美麗"]),
        ("%", ["100%_純\\果汁"]),
        ("_", ["100%_純\\果汁"]),
        ("\\", ["100%_純\\果汁"]),
        ("' OR 1=1 --", []),
    ]:
        assert [r.buyer for r in store.list_receipts(search=search)] == found, search
        assert store.count_receipts(search=search) == len(found)
        assert store.summaries_of(store.matches(search=search).ids) == store.list_receipts(search=search)
    assert store.summaries_of(store.matches(month=december).ids) == store.list_receipts(month=december)
    ids = store.matches().ids
    assert store.summaries_of(ids[1:3]) == store.list_receipts(limit=2, offset=1)
    assert [r.buyer for r in store.list_receipts(limit=2, offset=1)] == ["100%_純\\果汁", "王小明企業社"]


def test_a_listed_receipt_carries_each_column_of_its_row_whatever_its_status(store, issue, tmp_path):
    found = december(store, issue, tmp_path / "收據")
    issue("大戶", tax_id="", quantities=(1,), unit_prices=(BIG,), date=(2026, 12, 20))

    listed = store.list_receipts(month=Month(2026, 12))

    by_buyer = {receipt.buyer: receipt for receipt in listed}
    issued, void, failed = by_buyer["王小明企業社"], by_buyer["作廢的"], by_buyer["未能產生的"]
    assert (issued.number, issued.date, issued.buyer_tax_id) == (found.issued, datetime.date(2026, 12, 13), "04595257")
    assert (issued.total, by_buyer["大戶"].total, by_buyer["大戶"].buyer_tax_id) == (1420, BIG, "")
    assert (issued.pdf.name, issued.png.name) == (f"{found.issued}.pdf", f"{found.issued}.png")
    assert issued.issued_at.tzinfo is not None
    assert (issued.status, issued.void_reason, issued.failure) == ("issued", None, None)
    assert (void.status, void.void_reason) == ("void", "開錯了")
    assert (failed.status, failed.failure, failed.issued_at) == ("failed", Failure(DISK_FULL, ""), None)
    bad_date = by_buyer["日期錯的"]
    assert (bad_date.number, bad_date.date, bad_date.failure) == (
        None,
        datetime.date(2026, 12, 5),
        Failure(BAD_DATE, "2026-2-30"),
    )
    assert (by_buyer["還沒輸出的"].status, by_buyer["還沒輸出的"].pdf) == ("pending", None)
    assert [store.receipt(receipt.number).summary for receipt in listed if receipt.number] == [
        receipt for receipt in listed if receipt.number
    ]
    assert store.summaries_of(store.matches(month=Month(2026, 12)).ids) == listed


def test_a_receipt_is_shown_with_its_items_seller_and_exact_amounts(store, issue):
    number = issue("小明", quantities=(2, BIG), unit_prices=(650, BIG), warnings=[("text_cut", "name cut")])

    record = store.receipt(number)

    assert record.summary.date == datetime.date(2026, 3, 14)
    assert record.summary.status == "issued" and record.summary.pdf.name == f"{number}.pdf"
    assert record.summary.issued_at.tzinfo is not None
    assert record.items == [Item("品項0", 2, 650, 1300), Item("品項1", BIG, BIG, BIG * BIG)]
    assert record.summary.total == 1300 + BIG * BIG
    assert record.seller["name"] == "小貓咖啡館"
    assert record.warnings == [("text_cut", "name cut")]
    assert record.job["數量"] == [2, BIG]
    assert store.receipt("115-999999") is None


def test_an_outcome_tells_the_state_number_total_and_file(store, issue):
    number = issue("小明")
    [job_id] = [row[0] for row in store.rows("SELECT id FROM jobs")]

    outcome = store.outcome(job_id)

    assert (outcome.state, outcome.number, outcome.total, outcome.failure) == ("issued", number, 1300, None)
    assert outcome.pdf.name == f"{number}.pdf"
    with pytest.raises(LookupError):
        store.outcome(job_id + 1)


@pytest.mark.parametrize(
    ("change", "asked"),
    [
        ({}, (datetime.date(2026, 3, 14), True, 1)),
        (
            {"顯示免用統一發票章": False, "品名": [], "數量": [], "單件價格": [], "日": 28},
            (datetime.date(2026, 3, 28), False, 0),
        ),
        ({"月": 13, "品名": "not a list"}, (None, True, 0)),
    ],
    ids=["as_meant", "no_stamp_no_items", "malformed"],
)
def test_an_outcome_tells_the_date_stamp_and_items_the_job_asked_for(store, tmp_path, change, asked):
    job_id = Journal(store).add(make_job("小明", tmp_path) | change)

    outcome = store.outcome(job_id)

    assert (outcome.date, outcome.exempt_stamp, outcome.item_count) == asked


def test_a_megabyte_buyer_is_listed_cut_with_a_mark_and_kept_whole_in_its_job(store, issue):
    buyer = "王" * (1 << 20)
    number = issue(buyer)

    [listed] = store.list_receipts()
    record = store.receipt(number)

    assert listed.buyer == "王" * (MAX_LISTED_CHARS - 1) + "…"
    assert record.job["買受人"] == buyer
    assert store.count_receipts(search="王王王") == 1


def test_the_data_version_tells_of_changes_made_by_another_connection(store, tmp_path):
    seen = store.data_version()
    with ReceiptStore(store.path) as other:
        Journal(other).add(make_job("王小明", tmp_path))
    assert store.data_version() != seen

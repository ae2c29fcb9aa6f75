"""Each warning comes with its code, so that the host can word it for the shop."""

import pytest

from dudizirivo.receipts.receipt_contract import (
    WARNING_CODES,
    WARNING_DATE_INVALID,
    WARNING_SELLER_DETAILS_MISSING,
    WARNING_TEXT_CUT,
)

from .receipts import SELLER, receipt_job

LONG = "很長的名稱" * 20


@pytest.mark.parametrize(
    ("job_change", "seller_change", "expected"),
    [
        ({}, {}, []),
        ({}, {"name": ""}, [(WARNING_SELLER_DETAILS_MISSING, "the shop's name")]),
        ({}, {"tax_id": "", "owner": ""}, [(WARNING_SELLER_DETAILS_MISSING, "the shop's number, the owner")]),
        # The owner is printed only in the drawn stamps.
        ({"顯示免用統一發票章": False, "顯示負責人章": False}, {"owner": ""}, []),
        ({"月": 2, "日": 30}, {}, [(WARNING_DATE_INVALID, "2026-2-30")]),
        ({"顯示日期": False, "月": 2, "日": 30}, {}, []),
        ({}, {"name": LONG}, [(WARNING_TEXT_CUT, "seller's name"), (WARNING_TEXT_CUT, "免用統一發票專用章")]),
    ],
    ids=[
        "complete",
        "no_name",
        "no_number_no_owner",
        "owner_unused",
        "no_such_day",
        "date_not_shown",
        "long_name",
    ],
)
def test_warnings_name_what_the_receipt_lacks(renderer, tmp_path, job_change, seller_change, expected):
    job = dict(receipt_job(), **job_change)
    warnings = renderer.render_receipt(job, "115-000400", dict(SELLER, **seller_change), str(tmp_path / "r.pdf"), None)
    assert all(isinstance(warning, tuple) and warning[0] in WARNING_CODES for warning in warnings)
    assert [code for code, _ in warnings] == [code for code, _ in expected]
    assert all(part in message for (_, message), (_, part) in zip(warnings, expected))

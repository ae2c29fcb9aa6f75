"""`receipts summary`: the receipts of a period or a day counted by status, the total of the issued
ones and a line per day, as a table that lines up with Chinese or as JSON; the counts agree with
the 收據簿 window's, and totals of any size add up exactly."""

import json

import pytest

from dudizirivo.register.months import Month
from dudizirivo.register.periods import Period
from dudizirivo.register.summary import period_summary
from dudizirivo.register.text_table import display_width

from .command_line_run import run_receipts
from .every_status import december

DECEMBER_DAYS = [
    {"date": "2026-12-01", "issued": 1, "void": 0, "total": 300},
    {"date": "2026-12-02", "issued": 0, "void": 1, "total": 0},
    {"date": "2026-12-13", "issued": 1, "void": 0, "total": 1420},
]


@pytest.fixture
def receipts(store, issue, tmp_path):
    found = december(store, issue, tmp_path / "收據")
    assert store.count_receipts(month=Month(2026, 12)) == 7
    store.close()
    return found


def fields(period, issued, void, failed, pending, total, days) -> dict:
    return {"period": period, "issued": issued, "void": void, "failed": failed, "pending": pending, "total": total,
            "days": days}  # fmt: skip


@pytest.mark.parametrize(
    "period, expected",
    [
        (["--month", "115-12"], fields("115年12月", 2, 1, 2, 2, 1720, DECEMBER_DAYS)),
        (
            ["--year", "2026"],
            fields(
                "115年",
                3,
                1,
                2,
                2,
                3020,
                [{"date": "2026-11-30", "issued": 1, "void": 0, "total": 1300}, *DECEMBER_DAYS],
            ),
        ),
        (["--day", "2026-12-05"], fields("115/12/05", 0, 0, 1, 0, 0, [])),
    ],
    ids=["month", "year", "day"],
)
def test_the_json_counts_every_status_and_adds_up_the_issued_day_by_day(folders, receipts, period, expected):
    shown = run_receipts(folders, "summary", *period, "--json")

    assert shown.returncode == 0, shown.stderr
    assert json.loads(shown.stdout) == expected


def test_the_text_is_a_table_that_lines_up_with_chinese(folders, receipts):
    shown = run_receipts(folders, "summary", "--from", "115-11", "--until", "115-12")

    assert shown.returncode == 0, shown.stderr
    headline, counts, total, blank, *table = shown.stdout.splitlines()
    assert headline == "115年11月至12月：共 8 張收據"
    assert counts == "已開立 3 張，已作廢 1 張，未能產生 2 張，處理中 2 張"
    assert (total, blank) == ("已開立合計 3,020 元", "")
    assert [line.split() for line in table] == [
        ["日期", "已開立", "已作廢", "已開立金額"],
        ["---------", "------", "------", "----------"],
        ["115/11/30", "1", "0", "1,300"],
        ["115/12/01", "1", "0", "300"],
        ["115/12/02", "0", "1", "0"],
        ["115/12/13", "1", "0", "1,420"],
        ["合計", "3", "1", "3,020"],
    ]
    # Right-aligned columns: every line ends in the same terminal column, Chinese two wide.
    assert len({display_width(line) for line in table}) == 1


def test_totals_beyond_64_bits_and_below_zero_add_up_exactly(store, issue):
    prices = (2**62, 2**62, 2**63 - 1, 10**20)
    for price in prices:
        issue("大戶", date=(2026, 12, 20), quantities=(1,), unit_prices=(price,))
    issue("退款", date=(2026, 12, 20), quantities=(1, 1), unit_prices=(100, -250))

    found = period_summary(store, Period.of_month(Month(2026, 12)))

    assert found.total == sum(prices) - 150 == found.days[0].total
    assert (found.issued, found.count) == (5, 5)

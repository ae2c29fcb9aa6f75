"""`dudizirivo receipts list|show|void|reprint|export|backup`, run as processes: exit 0 done, 1
refused with a message on standard error, 2 wrong usage."""

import json
import os
import sys

import pytest

from dudizirivo.register.journal import Journal
from dudizirivo.register.text_table import display_width
from tests.host.fake_renderer import read_receipt
from tests.host.jobs import make_job
from tests.support.running_host import host_environment, run_host

from .command_line_run import run_receipts

# The longest single argument Linux passes to a program is 128 kB.
LONG_ARGUMENT = 100_000


@pytest.fixture
def three_receipts(issue, store):
    numbers = [
        issue("王小明企業社", date=(2026, 12, 13)),
        issue("Cafe 小貓", tax_id="12345678", date=(2026, 12, 1), quantities=(10**20,), unit_prices=(3,)),
        issue("林", date=(2026, 11, 2)),
    ]
    store.close()
    return numbers


def test_list_is_a_table_aligned_for_chinese_and_json_keeps_every_field(folders, three_receipts):
    shown = run_receipts(folders, "list")

    assert shown.returncode == 0, shown.stderr
    header, rule, *rows = shown.stdout.splitlines()
    assert [row.split()[0] for row in rows] == three_receipts
    # The last column starts in the same terminal column on every line, whatever width the
    # Chinese and Latin buyers before it take.
    starts = {
        display_width(line[: line.index(status)]) for line, status in zip([header, *rows], ["狀態", *["已開立"] * 3])
    }
    assert len(starts) == 1

    listed = run_receipts(folders, "list", "--month", "2026-12", "--json")

    assert listed.returncode == 0, listed.stderr
    first, second = json.loads(listed.stdout)
    # A receipt a line, for line tools such as grep and head.
    assert [json.loads(line.rstrip(",")) for line in listed.stdout.splitlines()[1:-1]] == [first, second]
    assert first["number"] == three_receipts[0] and first["date"] == "2026-12-13" and first["total"] == 1300
    assert second["total"] == 3 * 10**20 and second["status"] == "issued"
    assert second["pdf"].endswith(f"{three_receipts[1]}.pdf") and "T" in second["issued_at"]
    assert json.loads(run_receipts(folders, "list", "--month", "115-12", "--json").stdout) == [first, second]
    by_tax_number = json.loads(run_receipts(folders, "list", "--buyer", "1234", "--json").stdout)
    assert [found["buyer"] for found in by_tax_number] == ["Cafe 小貓"]


def test_show_gives_the_items_and_refuses_an_unknown_number(folders, three_receipts):
    shown = run_receipts(folders, "show", three_receipts[1], "--json")

    assert shown.returncode == 0, shown.stderr
    record = json.loads(shown.stdout)
    assert record["items"] == [{"name": "品項0", "quantity": 10**20, "unit_price": 3, "amount": 3 * 10**20}]
    assert record["seller"]["name"] == "小貓咖啡館"
    assert "300,000,000,000,000,000,000" in run_receipts(folders, "show", three_receipts[1]).stdout

    unknown = run_receipts(folders, "show", "115-999999")
    assert (unknown.returncode, unknown.stdout) == (1, "")
    assert "找不到收據 115-999999" in unknown.stderr


def test_void_marks_the_receipt_renders_it_again_and_refuses_a_second_time(folders, three_receipts):
    number = three_receipts[0]

    voided = run_receipts(folders, "void", number, "--reason", "客戶退貨")

    assert voided.returncode == 0, voided.stderr
    [listed] = [r for r in json.loads(run_receipts(folders, "list", "--json").stdout) if r["number"] == number]
    assert (listed["status"], listed["void_reason"]) == ("void", "客戶退貨")
    rendered = read_receipt(listed["pdf"])
    assert (rendered["number"], rendered["void_reason"]) == (number, "客戶退貨")
    assert rendered["job"]["買受人"] == "王小明企業社" and rendered["seller"]["name"] == "小貓咖啡館"

    again = run_receipts(folders, "void", number, "--reason", "再一次")
    assert again.returncode == 1 and "已經作廢" in again.stderr
    assert run_receipts(folders, "void", "115-999999", "--reason", "x").returncode == 1


@pytest.mark.parametrize(
    "reason, complaint", [("x" * LONG_ARGUMENT, "作廢原因太長"), ("   ", "請寫下作廢的原因")], ids=["long", "blank"]
)
def test_a_reason_too_long_or_empty_is_refused_and_nothing_is_changed(folders, three_receipts, reason, complaint):
    refused = run_receipts(folders, "void", three_receipts[0], "--reason", reason)

    assert refused.returncode == 1 and complaint in refused.stderr
    assert json.loads(run_receipts(folders, "show", three_receipts[0], "--json").stdout)["status"] == "issued"


def test_jobs_dated_before_the_roc_calendar_are_listed_by_the_calendars_name_for_their_years(folders, store, tmp_path):
    # Mistyped years: the register keeps each job as it came, and the worker refuses it.
    for buyer, year in (("古早商行", 1911), ("更早", 1)):
        Journal(store).add(make_job(buyer, tmp_path / "收據", year=year))
    store.close()

    listed = run_receipts(folders, "list")

    assert listed.returncode == 0, listed.stderr
    assert [row.split()[1:3] for row in listed.stdout.splitlines()[2:]] == [
        ["民前1/03/14", "古早商行"],
        ["民前1911/03/14", "更早"],
    ]


def test_reprint_waits_for_the_opener_and_a_viewer_that_fails_is_refused(folders, three_receipts, fake_opener):
    fake_opener("exit 3")

    refused = run_receipts(folders, "reprint", three_receipts[0])

    assert (refused.returncode, refused.stdout) == (1, "")
    assert f"{three_receipts[0]}.pdf：請先安裝 PDF 閱讀程式" in refused.stderr


@pytest.mark.parametrize(
    "arguments, named",
    [
        (["list", "--month", "115-13"], "115-12"),
        (["list", "--month", "abc"], "2026-12"),
        (["export", "--month", "2026-12"], "--to"),
        (["void", "115-000001"], "--reason"),
        (["retry"], "--all"),
        (["retry", "115-000001", "--all"], "--all"),
        (["frobnicate"], "frobnicate"),
    ],
)
def test_wrong_usage_is_exit_2_in_the_shops_words_naming_what_is_wrong(folders, arguments, named):
    wrong = run_receipts(folders, *arguments)

    assert wrong.returncode == 2
    assert "指令寫法不對" in wrong.stderr and named in wrong.stderr and "Traceback" not in wrong.stderr


def test_a_long_search_text_is_refused(folders, three_receipts):
    refused = run_receipts(folders, "list", "--buyer", "x" * LONG_ARGUMENT)

    assert refused.returncode == 1 and "搜尋文字太長" in refused.stderr


def test_a_damaged_register_is_exit_1_with_the_message(folders):
    folders.data.mkdir(parents=True)
    folders.receipt_store.write_text("not a database" * 50)

    refused = run_receipts(folders, "list")

    assert refused.returncode == 1
    assert f"收據資料庫 {folders.receipt_store} 已損壞" in refused.stderr and "Traceback" not in refused.stderr


# Bytes that are no UTF-8 text, as a terminal set to another encoding (Big5, say) passes them.
NOT_UTF8 = os.fsdecode(b"\xff\xfe")


@pytest.mark.parametrize(
    "arguments",
    [
        ["receipts", "show", NOT_UTF8],
        ["receipts", "list", "--buyer", NOT_UTF8],
        ["receipts", "list", f"--month={NOT_UTF8}"],
        ["receipts", "void", "115-000001", "--reason", f"退貨{NOT_UTF8}"],
        ["receipts", "export", "--month", "115-12", "--to", f"{NOT_UTF8}.csv"],
        [NOT_UTF8],
    ],
    ids=["show", "list buyer", "list month", "void reason", "export to", "command"],
)
def test_an_argument_that_is_not_utf8_is_wrong_usage_said_in_the_shops_words(folders, three_receipts, arguments):
    refused = run_host(host_environment(folders), *arguments)

    assert (refused.returncode, refused.stdout) == (2, "")
    assert "指令裡有無法辨識的字元（不是 UTF-8 文字）" in refused.stderr
    assert "Traceback" not in refused.stderr and "王小明企業社" not in refused.stderr
    assert json.loads(run_receipts(folders, "show", three_receipts[0], "--json").stdout)["status"] == "issued"


@pytest.mark.parametrize("arguments", [("receipts", "list"), ("receipts", "summary", "--year", "2026"), ("--help",)])
def test_the_command_line_runs_where_tk_cannot_be_loaded(folders, three_receipts, arguments):
    without_tk = [sys.executable, "-m", "tests.register.without_tk"]
    result = run_host(host_environment(folders), *arguments, command=without_tk)

    assert result.returncode == 0, result.stderr
    assert result.stdout

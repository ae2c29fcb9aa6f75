"""Every receipt job ends in a desktop notification, shown by a real notification server on a
private session bus: what it says, how urgent it is, its actions, and what a click does."""

import contextlib
import dataclasses
import datetime
import pathlib

import pytest

from dudizirivo.notifications.notifier import Notifier
from dudizirivo.notifications.outcome_notices import notify_outcomes
from dudizirivo.receipts.receipt_actions import ReceiptActions
from dudizirivo.register.records import FAILED, ISSUED, Failure, Outcome
from tests.support.notification_server import private_session_bus

from .conftest import WAIT_S

PDF = pathlib.Path("/tmp/收據/115-000042.pdf")
NORMAL, CRITICAL = 1, 2
WRITTEN_ACTIONS = ["default", "開啟", "open", "開啟", "print", "列印"]
FAILED_ACTIONS = ["retry", "重新輸出"]
RETRY = "按「重新輸出」"


def issued(warnings=(), total=1140, pdf=PDF):
    """A receipt as the shop meant it: dated today, with the exemption stamp and an item."""
    return Outcome(1, ISSUED, "115-000042", total, pdf, list(warnings), None, datetime.date.today(), True, 1)


def failed(kind, detail, number="115-000043"):
    return Outcome(2, FAILED, number, 500, None, [], Failure(kind, detail), datetime.date.today(), True, 1)


@pytest.mark.parametrize(
    ("outcome", "summary", "body_parts", "urgency", "actions", "stays"),
    [
        (issued(), "收據 115-000042 已輸出 · 1,140 元", [], NORMAL, WRITTEN_ACTIONS, False),
        (issued(total=None), "收據 115-000042 已輸出", [], NORMAL, WRITTEN_ACTIONS, False),
        (
            issued([("buyer_tax_id_check", "x"), ("text_cut", "a"), ("text_cut", "b"), ("simhei_missing", "c")]),
            "收據 115-000042 已輸出 · 1,140 元",
            ["統一編號未通過檢查", "截短", "SimHei"],
            NORMAL,
            WRITTEN_ACTIONS,
            False,
        ),
        (
            issued([("seller_details_missing", "x")]),
            "收據 115-000042 已輸出 · 1,140 元",
            ["店家資料"],
            NORMAL,
            WRITTEN_ACTIONS,
            False,
        ),
        (
            issued([("from_a_newer_renderer", "x")]),
            "收據 115-000042 已輸出 · 1,140 元",
            ["worker.log"],
            NORMAL,
            WRITTEN_ACTIONS,
            False,
        ),
        (
            failed("disk_full", "No space left"),
            "收據 115-000043 無法輸出",
            ["磁碟已滿", "已保留", RETRY],
            CRITICAL,
            FAILED_ACTIONS,
            True,
        ),
        (
            failed("folder_uncreatable", "/media/usb/收據"),
            "收據 115-000043 無法輸出",
            ["無法建立資料夾 /media/usb/收據", "已保留", RETRY],
            CRITICAL,
            FAILED_ACTIONS,
            True,
        ),
        (
            failed("no_font", "no installed font can show"),
            "收據 115-000043 無法輸出",
            ["中文的字型", RETRY],
            CRITICAL,
            FAILED_ACTIONS,
            True,
        ),
        (
            failed("bad_date", "2026-2-30", number=None),
            "收據無法輸出",
            ["收據日期 2026-2-30 不存在", "沒有用掉號碼", "重新選擇日期"],
            CRITICAL,
            [],
            True,
        ),
    ],
    ids=[
        "written",
        "written_no_total",
        "warnings",
        "seller_missing",
        "unknown_warning",
        "disk_full",
        "folder",
        "no_font",
        "bad_date",
    ],
)
def test_each_outcome_is_told_in_the_shops_words(
    notification_server, notifier, recorded_log, store, outcome, summary, body_parts, urgency, actions, stays
):
    notify_outcomes(notifier, ReceiptActions(notifier, recorded_log.logger, store))(outcome)
    [call] = notification_server.wait_for_notify_calls(1, WAIT_S)
    assert call.summary == summary
    assert [part for part in body_parts if part not in call.body] == []
    assert (call.body == "") == (body_parts == [])
    assert call.urgency == urgency
    assert call.actions == actions
    assert (call.expire_timeout == 0) == stays
    if outcome.warnings:
        assert call.body.count("截短") <= 1, "a warning that came twice is told once"
    if outcome.failure and outcome.failure.kind == "bad_date":
        assert RETRY not in call.body, "a retry of a date that does not exist fails again"
    assert "python" not in call.body and "dudizirivo " not in call.body, "no command to type"


OTHER_DAY = "這張收據的日期是 115/11/28，不是今天；視窗會沿用選過的日期，輸出下一張前請先確認日期。"
NO_STAMP = "這張收據沒有印免用統一發票章（視窗的「免用統一發票章」沒有打開）。"
NO_ITEMS = "這張收據沒有任何品項。"


@pytest.mark.parametrize(
    ("asked", "lines"),
    [
        ({"date": datetime.date(2026, 11, 28)}, [OTHER_DAY]),
        ({"date": None}, []),
        ({"exempt_stamp": False}, [NO_STAMP]),
        ({"item_count": 0, "total": 0}, [NO_ITEMS]),
        (
            {
                "date": datetime.date(2026, 11, 28),
                "exempt_stamp": False,
                "item_count": 0,
                "warnings": [("text_cut", "")],
            },
            [OTHER_DAY, NO_STAMP, NO_ITEMS, "有名稱太長，已截短印出。"],
        ),
    ],
    ids=["another_day", "date_unknown", "no_exempt_stamp", "no_items", "all_three_and_the_renderers"],
)
def test_a_written_receipt_warns_of_what_the_shop_may_not_have_meant(
    notification_server, notifier, recorded_log, store, asked, lines
):
    outcome = dataclasses.replace(issued(), **asked)
    notify_outcomes(notifier, ReceiptActions(notifier, recorded_log.logger, store))(outcome)
    [call] = notification_server.wait_for_notify_calls(1, WAIT_S)
    assert call.body.splitlines() == lines
    assert call.actions == WRITTEN_ACTIONS and call.urgency == NORMAL


@pytest.mark.parametrize("action", ["default", "open"])
def test_a_click_or_open_opens_the_receipt(
    notification_server, notifier, recorded_log, store, opened, tmp_path, action
):
    pdf = tmp_path / "115-000042.pdf"
    pdf.write_bytes(b"%PDF-1.4\n%%EOF\n")
    notify_outcomes(notifier, ReceiptActions(notifier, recorded_log.logger, store))(issued(pdf=pdf))
    notification_server.wait_for_notify_calls(1, WAIT_S)
    notification_server.click(1, action)
    assert opened() == [str(pdf)]


def test_print_prints_and_a_printer_error_comes_back_as_a_notification(
    notification_server, notifier, recorded_log, store, no_default_printer, tmp_path
):
    pdf = tmp_path / "115-000042.pdf"
    pdf.write_bytes(b"%PDF-1.4\n%%EOF\n")
    notify_outcomes(notifier, ReceiptActions(notifier, recorded_log.logger, store))(issued(pdf=pdf))
    notification_server.wait_for_notify_calls(1, WAIT_S)
    notification_server.click(1, "print")
    _, error = notification_server.wait_for_notify_calls(2, WAIT_S)
    assert error.summary == "收據 115-000042 無法列印"
    assert "預設印表機" in error.body and error.urgency == CRITICAL


@pytest.mark.parametrize("bus", ["no_bus", "bus_without_server"])
def test_without_a_notification_service_a_log_line_says_so_once(recorded_log, store, monkeypatch, bus):
    with contextlib.ExitStack() as stack:
        if bus == "no_bus":
            monkeypatch.delenv("DBUS_SESSION_BUS_ADDRESS", raising=False)
        else:
            stack.enter_context(private_session_bus())
        notifier = Notifier(recorded_log.logger)
        for _ in range(3):
            notify_outcomes(notifier, ReceiptActions(notifier, recorded_log.logger, store))(issued())
        notifier.close(WAIT_S)
    assert recorded_log.text().count("desktop notifications unavailable") == 1
    assert "Traceback" not in recorded_log.text()

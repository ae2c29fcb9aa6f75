"""Every receipt job ends in a desktop notification, shown by a real notification server on a
private session bus: what it says, how urgent it is, its actions, and what a click does."""

import contextlib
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
RETRY = "python -m dudizirivo --retry-failed"


def issued(warnings=(), total=1140):
    return Outcome(1, ISSUED, "115-000042", total, PDF, list(warnings), None)


def failed(kind, detail, number="115-000043"):
    return Outcome(2, FAILED, number, 500, None, [], Failure(kind, detail))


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
            [],
            True,
        ),
        (
            failed("folder_uncreatable", "/media/usb/收據"),
            "收據 115-000043 無法輸出",
            ["無法建立資料夾 /media/usb/收據", "已保留", RETRY],
            CRITICAL,
            [],
            True,
        ),
        (
            failed("no_font", "no installed font can show"),
            "收據 115-000043 無法輸出",
            ["中文的字型", RETRY],
            CRITICAL,
            [],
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
    notification_server, notifier, recorded_log, outcome, summary, body_parts, urgency, actions, stays
):
    notify_outcomes(notifier, ReceiptActions(notifier, recorded_log.logger))(outcome)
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


@pytest.mark.parametrize("action", ["default", "open"])
def test_a_click_or_open_opens_the_receipt(notification_server, notifier, recorded_log, opened, tmp_path, action):
    pdf = tmp_path / "115-000042.pdf"
    pdf.write_bytes(b"%PDF-1.4\n%%EOF\n")
    notify_outcomes(notifier, ReceiptActions(notifier, recorded_log.logger))(
        Outcome(1, ISSUED, "115-000042", 1140, pdf, [], None)
    )
    notification_server.wait_for_notify_calls(1, WAIT_S)
    notification_server.click(1, action)
    assert opened() == [str(pdf)]


def test_print_prints_and_a_printer_error_comes_back_as_a_notification(
    notification_server, notifier, recorded_log, no_default_printer, tmp_path
):
    pdf = tmp_path / "115-000042.pdf"
    pdf.write_bytes(b"%PDF-1.4\n%%EOF\n")
    notify_outcomes(notifier, ReceiptActions(notifier, recorded_log.logger))(
        Outcome(1, ISSUED, "115-000042", 1140, pdf, [], None)
    )
    notification_server.wait_for_notify_calls(1, WAIT_S)
    notification_server.click(1, "print")
    _, error = notification_server.wait_for_notify_calls(2, WAIT_S)
    assert error.summary == "收據 115-000042 無法列印"
    assert "預設印表機" in error.body and error.urgency == CRITICAL


@pytest.mark.parametrize("bus", ["no_bus", "bus_without_server"])
def test_without_a_notification_service_a_log_line_says_so_once(recorded_log, monkeypatch, bus):
    with contextlib.ExitStack() as stack:
        if bus == "no_bus":
            monkeypatch.delenv("DBUS_SESSION_BUS_ADDRESS", raising=False)
        else:
            stack.enter_context(private_session_bus())
        notifier = Notifier(recorded_log.logger)
        for _ in range(3):
            notify_outcomes(notifier, ReceiptActions(notifier, recorded_log.logger))(issued())
        notifier.close(WAIT_S)
    assert recorded_log.text().count("desktop notifications unavailable") == 1
    assert "Traceback" not in recorded_log.text()

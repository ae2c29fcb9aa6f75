"""What follows a written receipt, as the seller profile chooses: nothing, opening it, printing it;
and the notification's 列印 prints it on the real (private) CUPS scheduler."""

import datetime

import pytest

from dudizirivo.notifications.outcome_notices import notify_outcomes
from dudizirivo.receipts.after_writing import act_after_writing
from dudizirivo.receipts.receipt_actions import ReceiptActions
from dudizirivo.receipts.seller_profile import SellerProfile
from dudizirivo.register.records import FAILED, ISSUED, Failure, Outcome

from .conftest import WAIT_S


def _profile(folder, choice, log):
    path = folder / "seller.toml"
    path.write_text(f'name = "小店"\nafter_writing = "{choice}"\n', encoding="utf-8")
    return SellerProfile(path, log)


@pytest.mark.parametrize(
    ("choice", "state", "opens"), [("open", ISSUED, True), ("none", ISSUED, False), ("open", FAILED, False)]
)
def test_open_after_writing_opens_each_written_receipt(
    notifier, recorded_log, store, opened, receipt_pdf, tmp_path, choice, state, opens
):
    actions = ReceiptActions(notifier, recorded_log.logger, store)
    failure = None if state == ISSUED else Failure("other", "x")
    handle = act_after_writing(_profile(tmp_path, choice, recorded_log.logger), actions)
    handle(Outcome(1, state, "115-000042", 1140, receipt_pdf, [], failure, datetime.date.today(), True, 1))
    actions.close(WAIT_S)
    assert opened(1 if opens else 0) == ([str(receipt_pdf)] if opens else [])


def test_print_after_writing_and_from_the_notification_reach_the_printer(
    notification_server, notifier, recorded_log, store, default_printer, receipt_pdf, tmp_path
):
    actions = ReceiptActions(notifier, recorded_log.logger, store)
    outcome = Outcome(1, ISSUED, "115-000042", 1140, receipt_pdf, [], None, datetime.date.today(), True, 1)
    act_after_writing(_profile(tmp_path, "print", recorded_log.logger), actions)(outcome)
    notify_outcomes(notifier, actions)(outcome)
    [notice] = notification_server.wait_for_notify_calls(1, WAIT_S)
    notification_server.click(1, "print")
    assert len(default_printer.wait_for_printed(2)) == 2
    assert "could not be printed" not in recorded_log.text()

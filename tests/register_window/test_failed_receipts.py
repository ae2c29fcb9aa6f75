"""Failed receipts in the 收據簿 window: why each failed, in the notification's words, and 重新輸出,
which puts a failed receipt back under its number and says who makes it now."""

import pytest

from dudizirivo.files.file_lock import exclusive_lock
from dudizirivo.notifications.wording import failure_reason
from dudizirivo.register.records import BAD_DATE, FOLDER_UNCREATABLE
from dudizirivo.register.retries import AT_THE_NEXT_START, BY_THE_RUNNING_PROGRAM, put_back_text
from dudizirivo.register.store import ReceiptStore
from tests.support.display import needs_display

from .receipt_book import play
from .register import FAILED_NUMBER, make_register_of_every_status

pytestmark = needs_display

RETRY = "重新輸出"


def _choose(screen, buyer):
    """Clicks the row of `buyer`; what the window then says of it, and whether 重新輸出 is on."""
    (slot,) = screen.wait_for(lambda window: _slot_of(window, buyer))
    screen.click_row(slot)
    screen.wait_for(lambda window: (chosen := window.list.selected()) is not None and chosen.buyer == buyer)
    return screen.ask(lambda window: (window.detail.text, window.commands.buttons[RETRY].cget("state")))


def _slot_of(window, buyer):
    tree = window.list.tree
    slots = [int(item) for item in tree.get_children() if tree.item(item, "values")[2] == buyer]
    return tuple(slots) or None


def _look_at_each(screen, buyers):
    return {buyer: _choose(screen, buyer) for buyer in buyers}


def test_a_failed_receipt_says_why_and_only_a_failed_one_with_a_number_can_be_made_again(tmp_path):
    folders = make_register_of_every_status(tmp_path)
    unmade_folder = str(tmp_path / "in-the-way" / "receipts")
    expected = {
        "吳家小吃店": (
            f"收據 {FAILED_NUMBER} 未能產生：{failure_reason(FOLDER_UNCREATABLE, unmade_folder)}"
            "\n問題排除後，請按「重新輸出」。",
            "normal",
        ),
        # Its date does not exist: it took no number, and the reason says to write it anew.
        "周記": (f"這張收據未能產生：{failure_reason(BAD_DATE, '2026-2-30')}", "disabled"),
        "陳美麗": ("收據 115-000003 的作廢原因：客人退貨", "disabled"),
        "林記商行": ("", "disabled"),
        "張家": ("", "disabled"),
    }

    assert play(folders.data, _look_at_each, list(expected)) == expected


def _retry(screen):
    _choose(screen, "吳家小吃店")
    screen.click(lambda window: window.commands.buttons[RETRY])
    message = screen.wait_for(lambda window: "重新排入，" in window.message.text and window.message.text)
    # The list is read again before the message is said.
    [row] = [values for values, _tags in screen.rows() if values[2] == "吳家小吃店"]
    return message, row, screen.ask(lambda window: window.commands.buttons[RETRY].cget("state"))


@pytest.mark.parametrize("running", [False, True], ids=["program_closed", "program_running"])
def test_retry_puts_the_failed_receipt_back_and_says_who_makes_it(tmp_path, running):
    folders = make_register_of_every_status(tmp_path)

    if running:
        # What a running program holds for as long as it runs.
        with exclusive_lock(folders.instance_lock):
            message, row, state = play(folders.data, _retry)
    else:
        message, row, state = play(folders.data, _retry)

    assert message == put_back_text([FAILED_NUMBER], BY_THE_RUNNING_PROGRAM if running else AT_THE_NEXT_START)
    assert (row[0], row[5]) == (FAILED_NUMBER, "處理中")
    assert state == "disabled"
    with ReceiptStore(folders.receipt_store) as store:
        [summary] = [receipt for receipt in store.list_receipts() if receipt.number == FAILED_NUMBER]
    assert (summary.status, summary.failure) == ("pending", None)

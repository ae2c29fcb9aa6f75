"""還原 in the 收據簿 window: a backup made by `dudizirivo receipts backup --to` is chosen in Tk's open
dialog (which opens in the shop's backup folder) and put in place of the register, with the window's
own connection let go of meanwhile; an older backup is asked about first, and while the program runs
the restore is refused before a backup is chosen."""

import pytest

from dudizirivo.files.file_lock import exclusive_lock
from dudizirivo.register.journal import Journal
from dudizirivo.register.store import ReceiptStore
from tests.register.command_line_run import run_receipts
from tests.support.display import needs_display
from tests.support.seller_profiles import set_backup_folder

from . import tk_file_dialog
from .receipt_book import play
from .register import NEWEST_FIRST, SALES, VOIDED, make_register

pytestmark = needs_display

RESTORE = "還原"
UNCHANGED = "目前的收據簿沒有更動。"
RUNNING = "dudizirivo 正在執行中，不能還原收據簿。請先關閉 dudizirivo 再還原。"


def _backed_up(folders, usb):
    """A backup made by the command line into the shop's backup folder `usb`."""
    usb.mkdir(exist_ok=True)
    before = set(usb.iterdir())
    made = run_receipts(folders, "backup", "--to", usb)
    assert made.returncode == 0, made.stderr
    [backup] = set(usb.iterdir()) - before
    set_backup_folder(folders.seller_profile, usb)
    return backup


def _statuses(screen):
    return {values[0]: values[5] for values, _tags in screen.rows()}


def _restore(screen, backup_name, answer=None):
    """Presses 還原, names the backup in the open dialog and, asked, answers; what the window then
    says and lists, and what it asked."""
    before = screen.message()
    screen.click(lambda window: window.commands.buttons[RESTORE])
    tk_file_dialog.type_name(screen, backup_name)
    question = None
    if answer is not None:
        dialog = screen.dialog()
        question = screen.ask(lambda _window: dialog.winfo_children()[0].cget("text"))
        screen.click(lambda _window: dialog.accept_button if answer == "是" else dialog.cancel_button)
    message = screen.wait_for(
        lambda window: not window.background.busy and window.message.text not in ("", before) and window.message.text
    )
    state = screen.ask(lambda window: window.commands.buttons["開啟"].cget("state"))
    return message, _statuses(screen), question, state


def _restore_while_running(screen):
    """Presses 還原 while the program runs: what the window then says and lists, whether Tk's open
    dialog is up, and the state of 開啟."""
    before = screen.message()
    screen.click(lambda window: window.commands.buttons[RESTORE])
    message = screen.wait_for(lambda window: window.message.text not in ("", before) and window.message.text)
    dialog_shown = screen.is_shown(tk_file_dialog.FILE_DIALOG)
    state = screen.ask(lambda window: window.commands.buttons["開啟"].cget("state"))
    return message, _statuses(screen), dialog_shown, state


def _set_aside(folders):
    return sorted(folders.data.glob("receipts.db.before-restore-*"))


@pytest.mark.parametrize("since_the_backup", ["voided", "damaged"])
def test_a_backup_chosen_in_the_open_dialog_replaces_the_register_and_is_listed(tmp_path, since_the_backup):
    folders = make_register(tmp_path)
    backup = _backed_up(folders, tmp_path / "隨身碟")
    if since_the_backup == "voided":
        with ReceiptStore(folders.receipt_store) as store:
            journal = Journal(store)
            journal.begin_void(VOIDED, "客人退貨")
            journal.void(VOIDED)
    else:
        # The window opens on it with only 還原 to press.
        folders.receipt_store.write_bytes(b"this is not a database" * 100)

    message, statuses, _question, open_state = play(folders.data, _restore, backup.name)

    [kept] = _set_aside(folders)
    assert message == (f"已用備份檔 {backup} 還原收據簿（4 張收據，最後一號 115-000004）。原本的收據簿另存為 {kept}。")
    assert statuses == dict.fromkeys(NEWEST_FIRST, "已開立")
    assert open_state == "normal"
    if since_the_backup == "voided":
        with ReceiptStore(kept) as store:
            assert store.receipt(VOIDED).summary.status == "void"


@pytest.mark.parametrize("answer", ["是", "否"])
def test_an_older_backup_is_restored_only_when_the_shop_says_yes(tmp_path, answer):
    folders = make_register(tmp_path, SALES[:2])
    backup = _backed_up(folders, tmp_path / "隨身碟")
    make_register(tmp_path, SALES[2:])

    message, statuses, question, _state = play(folders.data, _restore, backup.name, answer)

    assert question.startswith(f"備份檔 {backup} 比目前的收據簿舊：備份檔有 2 張收據，最後一號 115-000002；")
    assert question.endswith("仍要用這份備份還原嗎？")
    if answer == "是":
        [kept] = _set_aside(folders)
        assert message.startswith(f"已用備份檔 {backup} 還原收據簿（2 張收據") and str(kept) in message
        assert list(statuses) == NEWEST_FIRST[2:]
    else:
        assert message == UNCHANGED
        assert list(statuses) == NEWEST_FIRST
        assert _set_aside(folders) == []


def test_the_restore_is_refused_while_the_program_runs_and_the_window_goes_on(tmp_path):
    folders = make_register(tmp_path, SALES[:2])
    _backed_up(folders, tmp_path / "隨身碟")
    make_register(tmp_path, SALES[2:])

    # What a running program holds for as long as it runs.
    with exclusive_lock(folders.instance_lock):
        message, statuses, dialog_shown, open_state = play(folders.data, _restore_while_running)

    # Said before a backup is chosen: no open dialog comes up for a restore that would be refused.
    assert message == RUNNING and not dialog_shown
    assert list(statuses) == NEWEST_FIRST
    assert open_state == "normal"
    assert _set_aside(folders) == []
    with ReceiptStore(folders.receipt_store) as store:
        assert store.count_receipts() == 4

"""A failed receipt put back while the program runs is made under its number within seconds, by
the running program: from its notification's 重新輸出, `dudizirivo receipts retry NUMBER` or
`--all`, or `dudizirivo --retry-failed`."""

import pytest

from dudizirivo.notifications.outcome_notices import notify_outcomes
from dudizirivo.receipts.receipt_actions import ReceiptActions
from dudizirivo.register.journal import Journal
from dudizirivo.register.records import Failure
from tests.host.jobs import make_job
from tests.host.open_program import open_program
from tests.host.registered import registered
from tests.support.running_host import host_environment, run_host

from .conftest import WAIT_S

NUMBER = "115-000001"
MADE_BY_THE_RUNNING_PROGRAM = "執行中的 dudizirivo 幾秒內會產生"


def press_retry(server, folders):
    server.click(1, "retry")


def command(*arguments):
    def run(server, folders):
        finished = run_host(host_environment(folders) | {"DISPLAY": ""}, *arguments)
        assert finished.returncode == 0, finished.stderr
        assert MADE_BY_THE_RUNNING_PROGRAM in finished.stdout + finished.stderr
        assert "已經在執行中" not in finished.stderr

    return run


@pytest.mark.parametrize(
    "put_back",
    [
        press_retry,
        command("receipts", "retry", NUMBER),
        command("receipts", "retry", "--all"),
        command("--retry-failed"),
    ],
    ids=["notification", "retry_number", "retry_all", "retry_failed_option"],
)
def test_a_failed_receipt_put_back_while_the_program_runs_is_made_under_its_number(
    notification_server, folders, tmp_path, put_back
):
    blocker = tmp_path / "a file"
    blocker.write_text("where the output folder should be")
    output = blocker / "out"
    with open_program(folders, output, tmp_path, jobs=1) as program:
        [failed] = notification_server.wait_for_notify_calls(1, WAIT_S)
        assert failed.summary == f"收據 {NUMBER} 無法輸出" and failed.actions == ["retry", "重新輸出"]
        assert "按「重新輸出」" in failed.body and "python" not in failed.body
        blocker.unlink()

        put_back(notification_server, folders)

        _, written = notification_server.wait_for_notify_calls(2, WAIT_S)
        assert written.summary == f"收據 {NUMBER} 已輸出 · 1,300 元"
        assert (output / f"{NUMBER}.pdf").is_file() and program.running(), "made by the program that runs"
        assert program.close() == 0, program.stderr()
    assert [(job.state, job.number) for job in registered(folders)] == [("issued", NUMBER)]


def test_retry_pressed_again_on_a_receipt_already_put_back_says_so(
    notification_server, notifier, recorded_log, folders, store, tmp_path
):
    journal = Journal(store)
    job_id = journal.add(make_job("小明", tmp_path / "out"))
    attempt = journal.begin_attempt(job_id, 115, lambda _: True)
    journal.fail(job_id, attempt.count, Failure("disk_full", "No space left on device"))
    notify_outcomes(notifier, ReceiptActions(notifier, recorded_log.logger, store))(store.outcome(job_id))
    notification_server.wait_for_notify_calls(1, WAIT_S)

    notification_server.click(1, "retry")
    notification_server.click(1, "retry")

    _, refused = notification_server.wait_for_notify_calls(2, WAIT_S)
    assert refused.summary == f"收據 {NUMBER} 無法重新輸出"
    assert refused.body == f"收據 {NUMBER} 已經在等待輸出，不需要再重新排入。"
    assert [(job.state, job.number) for job in registered(folders)] == [("pending", NUMBER)]

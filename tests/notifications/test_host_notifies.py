"""The running host tells the desktop about each receipt, and an unwritable output folder, through
the notification server of its session."""

from tests.support.running_host import host_environment, run_host

from .conftest import WAIT_S


def test_the_host_notifies_each_written_receipt(notification_server, folders, tmp_path):
    environment = host_environment(folders, tmp_path / "out", jobs=2)
    finished = run_host(environment)
    assert finished.returncode == 0, finished.stderr
    calls = notification_server.wait_for_notify_calls(2, WAIT_S)
    # 2 × 650 each; the stand-in renderer warns about nothing.
    assert sorted(call.summary for call in calls) == [
        "收據 115-000001 已輸出 · 1,300 元",
        "收據 115-000002 已輸出 · 1,300 元",
    ]


def test_the_host_notifies_a_receipt_that_cannot_be_written(notification_server, folders, tmp_path):
    blocker = tmp_path / "a file"
    blocker.write_text("not a folder")
    finished = run_host(host_environment(folders, blocker / "out", jobs=1))
    assert finished.returncode == 0, finished.stderr
    [call] = notification_server.wait_for_notify_calls(1, WAIT_S)
    assert "無法輸出" in call.summary and "無法建立資料夾" in call.body and str(blocker / "out") in call.body
    assert call.urgency == 2 and call.expire_timeout == 0

"""The backup as the program closes meets a USB stick that is not plugged in or is full: the shop is
told in a notification that stays, host.log says so, no half-made backup is left, and the exit
status still tells only of the receipts."""

import pytest

from tests.faults.tmpfs import BALLAST_NAME, mounted_tmpfs
from tests.notifications.conftest import WAIT_S
from tests.support.running_host import host_environment, run_host
from tests.support.seller_profiles import set_backup_folder

NOT_BACKED_UP = "收據簿沒有自動備份"


@pytest.fixture
def stick_not_plugged_in(tmp_path):
    return tmp_path / "media" / "隨身碟", "找不到備份資料夾"


@pytest.fixture
def full_stick(tmp_path):
    with mounted_tmpfs(tmp_path / "隨身碟", "2m") as stick:
        stick.fill()
        yield stick.path, "已滿"


@pytest.mark.parametrize("stick", ["stick_not_plugged_in", "full_stick"])
def test_a_backup_that_cannot_be_made_at_close_is_told_in_a_notification_that_stays(
    folders,
    tmp_path,
    request,
    stick,
    notification_server,
):
    usb, told = request.getfixturevalue(stick)
    set_backup_folder(folders.seller_profile, usb)

    finished = run_host(host_environment(folders, tmp_path / "out", jobs=0))

    assert finished.returncode == 0, finished.stderr
    [call] = notification_server.wait_for_notify_calls(1, WAIT_S)
    assert call.summary == NOT_BACKED_UP and told in call.body and str(usb) in call.body
    assert "收據都還好好地記在" in call.body and call.urgency == 2 and call.expire_timeout == 0
    assert f"backing the register up into {usb} at close failed" in (folders.log / "host.log").read_text("utf-8")
    # Nothing half-made on the full stick; no folder made on the computer's own disk for a missing one.
    assert not usb.exists() or [path.name for path in usb.iterdir()] == [BALLAST_NAME]

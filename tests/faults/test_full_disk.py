"""The data disk fills up while the window hands jobs over: none is dropped. The person is told at
once; the jobs are recorded and rendered when space returns, or rescued at exit and taken in by the
next start, which then renders them."""

import subprocess
import time

import pytest

from dudizirivo.files.folders import Folders
from dudizirivo.register.rescue import RESCUE_PREFIX
from tests.faults.invariants import exit_status_violations, violations
from tests.faults.tmpfs import mounted_tmpfs
from tests.host.stand_in_window import PACED, ledger_buyers, paced_settings
from tests.support.running_host import HOST_COMMAND, HOST_TIMEOUT_S, REPOSITORY, host_environment, run_host

WAIT_S = 60


@pytest.fixture
def on_small_disk(tmp_path, real_renderer):
    """Folders whose data folder lies on a tmpfs of its own; the rest, and the receipts, do not."""
    with mounted_tmpfs(tmp_path / "disk", "16m") as disk:
        yield disk, Folders(data=disk.path / "data", config=tmp_path / "config", log=tmp_path / "log")


def start_paced_host(folders, tmp_path, count: int, pace_s: float) -> subprocess.Popen:
    paced = paced_settings(count, pace_s, "客戶-", tmp_path / "ledger.txt")
    # No screen: a message at exit goes to standard error instead of a message box.
    environment = host_environment(folders, tmp_path / "out", window=PACED, **paced) | {"DISPLAY": ""}
    return subprocess.Popen(
        HOST_COMMAND, cwd=REPOSITORY, env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True
    )


def wait_until(condition, what: str) -> None:
    deadline = time.monotonic() + WAIT_S
    while not condition():
        assert time.monotonic() < deadline, f"waited in vain for {what}"
        time.sleep(0.05)


def summaries(server) -> list[str]:
    return [call.summary for call in server.notify_calls()]


def test_jobs_the_register_cannot_take_are_told_kept_and_recorded_when_space_returns(
    on_small_disk,
    tmp_path,
    notification_server,
):
    disk, folders = on_small_disk
    output = tmp_path / "out"
    host = start_paced_host(folders, tmp_path, 24, 0.15)
    wait_until(lambda: len(list(output.glob("*.pdf"))) >= 3, "the first receipts")
    disk.fill()
    wait_until(lambda: any("還沒有記進收據簿" in summary for summary in summaries(notification_server)), "the warning")
    [warning] = [call for call in notification_server.notify_calls() if "還沒有記進收據簿" in call.summary]
    assert warning.urgency == 2 and "磁碟已滿" in warning.body
    disk.empty()

    _, stderr = host.communicate(timeout=HOST_TIMEOUT_S)
    handed_over = ledger_buyers(tmp_path / "ledger.txt")
    assert host.returncode == 0, stderr
    assert len(handed_over) == 24 and len(list(output.glob("*.pdf"))) == 24
    assert any("又可以寫入" in summary for summary in summaries(notification_server))
    assert violations(folders.data, [output], handed_over) == []


def test_jobs_still_unrecorded_at_exit_are_rescued_and_taken_in_by_the_next_start(on_small_disk, tmp_path):
    disk, folders = on_small_disk
    output = tmp_path / "out"
    host = start_paced_host(folders, tmp_path, 6, 0.3)
    wait_until(lambda: len(list(output.glob("*.pdf"))) >= 1, "the first receipt")
    disk.fill()

    _, stderr = host.communicate(timeout=HOST_TIMEOUT_S)
    handed_over = ledger_buyers(tmp_path / "ledger.txt")
    rescued = list(folders.config.glob(f"{RESCUE_PREFIX}*"))
    assert host.returncode == 1 and len(rescued) == 1, stderr
    assert "已另存" in stderr and str(rescued[0]) in stderr and "Traceback" not in stderr
    assert exit_status_violations(host.returncode, folders.data, handed_over, rescue_folders=[folders.config]) == []

    disk.empty()
    again = run_host(host_environment(folders, output, jobs=0) | {"DISPLAY": ""})
    assert again.returncode == 0, again.stderr
    assert list(folders.config.glob(f"{RESCUE_PREFIX}*")) == []
    assert len(list(output.glob("*.pdf"))) == len(handed_over) == 6
    assert violations(folders.data, [output], handed_over) == []

"""Ctrl+C and SIGTERM close the program cleanly whenever they come: before the window exists, while
it is being built, in its event loop, and while the queued receipts are still being written."""

import signal

import pytest

from dudizirivo.receipts.first_run import SETUP_WINDOW_VARIABLE
from tests.support import window_points, xdotool
from tests.support.display import needs_display
from tests.support.running_host import running_host

from . import setup_window_that_asks_to_close as asking_setup_window
from . import window_that_asks_to_close as asking_window
from .registered import registered

pytestmark = needs_display

CLOSE_SIGNALS = ("SIGINT", "SIGTERM")
# A shop with a name: the 店家資料 window of a first start stays shut.
SHOP = 'name = "小貓咖啡館"\n'


def _assert_closed_cleanly(host, exit_code, signal_name):
    errors = host.stderr()
    assert exit_code == 0, errors
    assert "Traceback" not in errors and "leaked" not in errors, errors
    host_log = host.host_log()
    assert f"asked to close ({signal_name})" in host_log
    assert "all receipts done" in host_log
    assert not host.window_error_log.exists(), "the window logged errors while closing"


@pytest.mark.parametrize("moment", asking_window.MOMENTS)
@pytest.mark.parametrize("signal_name", CLOSE_SIGNALS)
def test_a_close_signal_at_any_moment_ends_the_host_cleanly_and_keeps_the_queued_jobs(tmp_path, signal_name, moment):
    output = tmp_path / "out"
    with running_host(
        tmp_path,
        SHOP,
        window=f"{asking_window.__name__}:run",
        **{
            asking_window.SIGNAL_VARIABLE: signal_name,
            asking_window.MOMENT_VARIABLE: moment,
            asking_window.OUTPUT_VARIABLE: str(output),
        },
    ) as host:
        exit_code = host.exit_code()

    _assert_closed_cleanly(host, exit_code, signal_name)
    if moment in asking_window.WITH_JOBS_QUEUED:
        assert len(list(output.glob("*.pdf"))) == asking_window.JOBS_QUEUED
        assert "starting a new one" not in host.host_log(), "the worker was stopped by the signal"
    assert registered(host.folders, "pending") == []


@pytest.mark.parametrize("signal_name", CLOSE_SIGNALS)
def test_a_close_signal_from_outside_closes_the_shown_window(tmp_path, signal_name):
    with running_host(tmp_path, SHOP) as host:
        xdotool.wait_for_window(window_points.WINDOW_TITLE)
        host.send_signal(signal.Signals[signal_name])
        exit_code = host.exit_code()

    _assert_closed_cleanly(host, exit_code, signal_name)


@pytest.mark.parametrize("signal_name", CLOSE_SIGNALS)
def test_a_close_signal_while_the_first_start_asks_for_the_shop_leaves_the_window_shut(tmp_path, signal_name):
    with running_host(
        tmp_path,
        **{SETUP_WINDOW_VARIABLE: asking_setup_window.STAND_IN, asking_window.SIGNAL_VARIABLE: signal_name},
    ) as host:
        exit_code = host.exit_code()

    _assert_closed_cleanly(host, exit_code, signal_name)
    assert "the window is not opened" in host.host_log()

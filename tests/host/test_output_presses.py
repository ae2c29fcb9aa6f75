"""Presses on 輸出單據 with real X clicks, in the real window module, handed to a real supervised
worker through the host's own channels: a double click is one receipt, a press after the worker
has finished is the next one, and the busy event is clear whenever nothing is in flight."""

import pytest

from dudizirivo.receipts.receipt_contract import CHANNEL_RECEIPT
from tests.support.display import needs_display
from tests.support.window_process import run_in_window_process

from . import fake_renderer
from .registered import registered
from .worker_run import WORKER_TIMEOUT_S, WorkerRun

pytestmark = needs_display

# Each render takes this long, so that the worker is still on the first job when the double
# click's second press comes.
RENDER_S = "1.0"
# Between the two presses of the double click, as a person's double click.
DOUBLE_CLICK_GAP_MS = 80
BUSY_POLL_MS = 10


def _presses(queues, events, home):
    """Window process: a double click, then (once the worker is done) one click; returns what the
    busy event showed after each."""
    import os

    from dudizirivo.files.folders import LOG_DIR_VARIABLE

    # The output folder lies in the home; set before customtkinter loads.
    os.environ["HOME"] = os.environ["USERPROFILE"] = home
    os.environ[LOG_DIR_VARIABLE] = os.path.join(home, "log")
    from tests.support import xdotool
    from tests.support.main_window import run_gui
    from tests.support.main_window_widgets import MainWindow

    busy = events[CHANNEL_RECEIPT]
    seen = {}

    def click(app, button, *extra):
        x = button.winfo_rootx() + button.winfo_width() // 2
        y = button.winfo_rooty() + button.winfo_height() // 2
        xdotool.xdotool("mousemove", "--sync", x, y)
        xdotool.xdotool("click", *extra, "1")
        # update() syncs with the X server first: every press xdotool sent is handled here.
        app.update()

    def when_idle(app, then):
        if busy.is_set():
            app.after(BUSY_POLL_MS, when_idle, app, then)
        else:
            then()

    def on_loop(app):
        button = MainWindow(app).output_button
        click(app, button, "--repeat", 2, "--delay", DOUBLE_CLICK_GAP_MS)
        seen["busy after the double click"] = busy.is_set()

        def press_again():
            click(app, button)
            seen["busy after the next press"] = busy.is_set()
            when_idle(app, app.destroy)

        when_idle(app, press_again)

    run_gui(queues, events, on_loop)
    return seen


@pytest.fixture
def slow_renders(monkeypatch):
    monkeypatch.setenv(fake_renderer.RENDER_DELAY_VARIABLE, RENDER_S)


def test_a_double_click_is_one_receipt_and_a_press_after_it_is_the_next(slow_renders, folders, tmp_path):
    run = WorkerRun(folders)
    try:
        seen = run_in_window_process(_presses, run.queues, run.events, str(tmp_path / "home"))
        assert run.supervisor.wait(WORKER_TIMEOUT_S)
    finally:
        run.stop()

    assert seen == {"busy after the double click": True, "busy after the next press": True}
    assert [job.state for job in registered(folders)] == ["issued", "issued"]
    assert len(run.outcomes) == 2
    assert not run.busy.is_set()

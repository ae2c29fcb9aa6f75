"""The refresh starts with the event loop, 500 ms in, never during construction."""

from tests.support import main_window_widgets as parts
from tests.support.display import needs_display
from tests.support.host_doubles import recording_mappings
from tests.support.main_window import run_gui
from tests.support.window_process import run_in_window_process

from .refresh_probe import RefreshProbe, run_step

pytestmark = needs_display

LATER_MS = 700


def _row_typed_as_the_loop_starts():
    probe = RefreshProbe().install()
    seen = {}

    def note(moment, app):
        seen[moment] = (parts.item_cell(app, 0, parts.TOTAL).get(), parts.total_text(app))

    def type_row(app):
        parts.fill_item_row(app, 0, "咖啡豆", "2", "150")
        note("at once", app)
        app.after(LATER_MS, lambda: run_step(app, finish))

    def finish(app):
        note("later", app)
        app.destroy()

    run_gui(*recording_mappings([]), lambda app: run_step(app, type_row))
    return {
        "seen": seen,
        "armed before the loop": probe.delays_armed_before_the_loop(),
        "first run after": probe.first_run_after_the_loop_started(),
    }


def test_first_refresh_runs_500_ms_after_the_loop_starts():
    result = run_in_window_process(_row_typed_as_the_loop_starts)
    assert result.pop("armed before the loop") == [500]
    # The timer counts from the arming, a moment before the loop starts.
    assert result.pop("first run after") > 0.45
    assert result == {"seen": {"at once": ("", "總額0元"), "later": ("300 元", "總額300元")}}

"""A short fuzz run of the receipt window; bench/window_fuzz.py is the long one."""

import pytest

from tests.support.display import needs_display

from .window_fuzz import run_window_fuzz

pytestmark = needs_display

SEEDS = (1, 2, 3)
STEPS = 250


@pytest.mark.parametrize("seed", SEEDS)
def test_hostile_texts_and_random_presses_keep_totals_jobs_and_refresh_right(seed):
    report = run_window_fuzz(seed, steps=STEPS)
    replay = f"replay: xvfb-run -a .venv/bin/python bench/window_fuzz.py --seed {seed} --steps {report.steps}"
    assert not report.failures, f"{report.failure_count} failures ({replay}):\n" + "\n".join(report.failures)
    assert report.jobs_checked and report.refreshes_checked, "the run must have queued jobs and seen refreshes"

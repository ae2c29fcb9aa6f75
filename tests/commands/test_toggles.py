"""The date switch and the two stamp boxes, as the receipt jobs see them."""

import pytest

from tests.support.display import needs_display
from tests.support.main_window import run_scenario

pytestmark = needs_display

FLAG_KEYS = ("顯示免用統一發票章", "顯示負責人章", "顯示日期")

# Steps played in order on one window -> (exempt stamp, owner stamp, date) in the job made next.
STEPS = {
    "at start": (None, (False, False, True)),
    "date switch off": ("date_switch", (False, False, False)),
    "date switch on": ("date_switch", (False, False, True)),
    "exempt stamp ticked": ("exempt_box", (True, False, True)),
    "exempt stamp unticked": ("exempt_box", (False, False, True)),
    "owner stamp ticked": ("owner_box", (False, True, True)),
    "other text changes nothing": ("maybe", (False, True, True)),
}


def _play(window, actions):
    for action in actions:
        if action == "maybe":
            for control in (window.date_switch, window.exempt_box, window.owner_box):
                control.cget("variable").set("maybe")
                control.cget("command")()
        elif action is not None:
            getattr(window, action).toggle()
        window.press()


@pytest.fixture(scope="module")
def jobs_by_step():
    jobs = run_scenario(_play, [action for action, _ in STEPS.values()]).jobs
    assert len(jobs) == len(STEPS)
    return dict(zip(STEPS, jobs))


@pytest.mark.parametrize("step", STEPS)
def test_toggles_set_booleans_in_the_next_job(step, jobs_by_step):
    flags = tuple(jobs_by_step[step][key] for key in FLAG_KEYS)
    assert flags == STEPS[step][1]
    assert all(type(flag) is bool for flag in flags)


def _switch_read_while_it_flips(window):
    variable = window.date_switch.cget("variable")
    # "off" at the first look, "on" at any later one: one look decides.
    variable.get = iter(["off", "on"]).__next__
    window.date_switch.cget("command")()
    window.press()


def test_one_look_at_the_switch_decides_the_option():
    (job,) = run_scenario(_switch_read_while_it_flips).jobs
    assert job["顯示日期"] is False

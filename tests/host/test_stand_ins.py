"""Every stand-in is named one way, "module:function"; a name in another form is refused by name,
never taken for a module."""

import pytest

from dudizirivo.processes.window_loader import BUILT_WINDOW
from dudizirivo.receipts.first_run import SETUP_WINDOW
from dudizirivo.stand_ins import stand_in

VARIABLE = "DUDIZIRIVO_TEST_STAND_IN"


def test_unset_gives_the_default_and_set_gives_the_stand_in(monkeypatch):
    monkeypatch.delenv(VARIABLE, raising=False)
    assert stand_in(VARIABLE, "os.path:join") is __import__("os").path.join
    monkeypatch.setenv(VARIABLE, "os.path:basename")
    assert stand_in(VARIABLE, "os.path:join") is __import__("os").path.basename


@pytest.mark.parametrize(
    ("named", "error"),
    [
        ("tests.host.fake_renderer", ValueError),
        (":render_receipt", ValueError),
        ("tests.host.fake_renderer:", ValueError),
        ("tests.host.fake_renderer:no_such_function", ImportError),
        ("tests.host.no_such_module:render_receipt", ImportError),
    ],
)
def test_a_name_in_another_form_or_naming_nothing_is_refused(monkeypatch, named, error):
    monkeypatch.setenv(VARIABLE, named)
    with pytest.raises(error, match="module:function|no_such"):
        stand_in(VARIABLE, "os.path:join")


def test_the_defaults_name_the_programs_own_parts(monkeypatch):
    monkeypatch.delenv(VARIABLE, raising=False)
    assert stand_in(VARIABLE, SETUP_WINDOW).__name__ == "run_setup_window"
    assert stand_in(VARIABLE, BUILT_WINDOW).__name__ == "GUI"

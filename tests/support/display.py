"""The one rule for tests that need an X display: the test command runs pytest under Xvfb, so only a
run outside it (plain `pytest` on a machine without a screen) skips them."""

import os

import pytest

needs_display = pytest.mark.skipif(
    not os.environ.get("DISPLAY"), reason="needs an X display (run the tests with scripts/test.sh or under xvfb-run)"
)

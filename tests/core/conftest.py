"""Puts the test-only module core_probe, built by CMake into build/probe, on the path."""

import importlib
import pathlib
import sys

import pytest

PROBE_DIR = pathlib.Path(__file__).resolve().parents[2] / "build" / "probe"
# The rule follows int() under Python's default limit, whatever the environment sets.
DEFAULT_INT_MAX_STR_DIGITS = 4300


@pytest.fixture(scope="session")
def probe():
    sys.path.insert(0, str(PROBE_DIR))
    try:
        return importlib.import_module("core_probe")
    except ImportError as error:
        pytest.fail(
            f"core_probe is not built in {PROBE_DIR} ({error}); build it with "
            "`cmake --build build` from a build configured with tests on"
        )


@pytest.fixture(scope="session", autouse=True)
def default_int_digit_limit():
    before = sys.get_int_max_str_digits()
    sys.set_int_max_str_digits(DEFAULT_INT_MAX_STR_DIGITS)
    yield
    sys.set_int_max_str_digits(before)

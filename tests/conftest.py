"""Rules for the whole run: the built modules must load, and under CI nothing may be skipped."""

import os
import subprocess
import sys
from pathlib import Path

import pytest

REPOSITORY = Path(__file__).resolve().parents[1]
# Built into the source tree by the test command's own set-up.
BUILT_MODULES = ("model.GUI", "dudizirivo._renderer")
IMPORT_TIMEOUT_S = 120

# Fixtures shared across folders; pytest reads pytest_plugins only from this root conftest.
pytest_plugins = [
    "tests.host.fixtures",
    "tests.notifications.fixtures",
    "tests.shell.fake_opener",
    "tests.support.cups",
    "tests.support.desktop",
]


def pytest_sessionstart(session):
    """Stops the run at once, with the loader's own message, when a built module cannot be
    imported: every window, renderer and host test would otherwise fail or time out one by one."""
    imports = "; ".join(f"import {module}" for module in BUILT_MODULES)
    check = subprocess.run(
        [sys.executable, "-c", imports], cwd=REPOSITORY, capture_output=True, text=True, timeout=IMPORT_TIMEOUT_S
    )
    if check.returncode != 0:
        pytest.exit(
            f"the built modules {', '.join(BUILT_MODULES)} do not load; build them with scripts/test.sh "
            f"(or `cmake --build build`):\n{check.stderr.strip()}",
            returncode=pytest.ExitCode.USAGE_ERROR,
        )


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    """Under CI=true a skip fails the test: there every part is installed, so a skip would only
    hide a part that went missing."""
    outcome = yield
    report = outcome.get_result()
    if os.environ.get("CI") == "true" and report.skipped and not hasattr(report, "wasxfail"):
        reason = report.longrepr[2] if isinstance(report.longrepr, tuple) else str(report.longrepr)
        report.outcome = "failed"
        report.longrepr = f"skipped under CI=true, where nothing may be skipped: {reason}"

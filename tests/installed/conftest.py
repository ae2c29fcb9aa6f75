"""The program as a user installs it: `scripts/test_installed.sh` runs `pip install .` into a fresh
virtual environment and names its interpreter in DUDIZIRIVO_INSTALLED_PYTHON. Every check runs that
interpreter (or the environment's own `dudizirivo` command) in a process of its own, in a folder
outside the source tree and without PYTHONPATH, so only the installed copy can be imported."""

from __future__ import annotations

import dataclasses
import json
import os
import subprocess
import sys
from pathlib import Path

import pytest

from dudizirivo.files.folders import CONFIG_DIR_VARIABLE, DATA_DIR_VARIABLE, LOG_DIR_VARIABLE, Folders
from dudizirivo.processes.window_loader import WINDOW_VARIABLE
from dudizirivo.receipts.first_run import SETUP_WINDOW_VARIABLE
from dudizirivo.receipts.rendering import RENDERER_VARIABLE

INSTALLED_PYTHON_VARIABLE = "DUDIZIRIVO_INSTALLED_PYTHON"
RUN_TIMEOUT_S = 120
# Variables that would make another copy importable or swap a part of the program for a stand-in.
_KEPT_OUT = ("PYTHONPATH", "PYTHONHOME", "PYTHONSTARTUP", WINDOW_VARIABLE, SETUP_WINDOW_VARIABLE, RENDERER_VARIABLE)


@dataclasses.dataclass(frozen=True)
class InstalledProgram:
    python: Path
    root: Path  # a fresh folder outside the source tree: the working folder, home and the app's folders

    @property
    def command(self) -> Path:
        """The console script the wheel installs beside the interpreter."""
        return self.python.parent / ("dudizirivo.exe" if sys.platform == "win32" else "dudizirivo")

    @property
    def environment_folder(self) -> Path:
        """The virtual environment the program is installed in."""
        return self.python.parent.parent.resolve()

    @property
    def folders(self) -> Folders:
        return Folders(data=self.root / "data", config=self.root / "config", log=self.root / "log")

    @property
    def home(self) -> Path:
        return self.root / "home"

    def environment(self, **extra: str) -> dict[str, str]:
        kept = {name: value for name, value in os.environ.items() if name not in _KEPT_OUT}
        return kept | {
            "HOME": str(self.home),
            "USERPROFILE": str(self.home),
            "LANG": "C.UTF-8",
            DATA_DIR_VARIABLE: str(self.folders.data),
            CONFIG_DIR_VARIABLE: str(self.folders.config),
            LOG_DIR_VARIABLE: str(self.folders.log),
            **extra,
        }

    def run(self, *arguments, environment: dict[str, str] | None = None, stdin: str | None = None):
        return subprocess.run(
            [*map(str, arguments)],
            cwd=self.root,
            env=environment or self.environment(),
            input=stdin,
            capture_output=True,
            text=True,
            timeout=RUN_TIMEOUT_S,
        )

    def python_json(self, code: str, value=None, environment: dict[str, str] | None = None):
        """What `code`, run by the installed interpreter with `value` in `given`, prints as JSON."""
        finished = self.run(
            self.python,
            "-c",
            f"import json, sys\ngiven = json.load(sys.stdin)\n{code}",
            environment=environment,
            stdin=json.dumps(value),
        )
        assert finished.returncode == 0, finished.stderr
        return json.loads(finished.stdout)


@pytest.fixture(scope="session")
def installed_python() -> Path:
    named = os.environ.get(INSTALLED_PYTHON_VARIABLE)
    if not named:
        pytest.exit(
            f"{INSTALLED_PYTHON_VARIABLE} names no installed copy; run these checks with scripts/test_installed.sh",
            returncode=pytest.ExitCode.USAGE_ERROR,
        )
    return Path(named)


@pytest.fixture
def installed(installed_python, tmp_path) -> InstalledProgram:
    program = InstalledProgram(installed_python, tmp_path)
    program.home.mkdir()
    return program

"""A computer for `dudizirivo doctor` to look at: a home folder and the program's folders of its own,
and an environment in which every part is present until a case takes one away. The doctor runs
there as a real `python -m dudizirivo doctor`, and its report is read line by line."""

from __future__ import annotations

import subprocess
import sys
import time
from dataclasses import dataclass
from pathlib import Path

from dudizirivo.files.folders import Folders
from tests.support.running_host import OUTPUT_FOLDER_IN_HOME, REPOSITORY, host_environment

DOCTOR_COMMAND = [sys.executable, "-m", "dudizirivo", "doctor"]
DOCTOR_TIMEOUT_S = 60
PRESENT, MISSING = "✓", "✗"


@dataclass(frozen=True)
class Report:
    exit_code: int
    # Title of each check -> (PRESENT or MISSING, whichever marks the report used; the rest of its line).
    lines: dict[str, tuple[str, str]]
    output: str
    seconds: float


class Machine:
    def __init__(self, root: Path, **environment: str):
        self.home = root / "home"
        self.home.mkdir()
        self.folders = Folders(data=root / "data", config=root / "config", log=root / "log")
        self.environment = host_environment(self.folders, window=None) | {
            "HOME": str(self.home),
            **environment,
        }

    @property
    def output_folder(self) -> Path:
        return self.home / OUTPUT_FOLDER_IN_HOME

    def run_doctor(self, encoding: str = "utf-8", marks: tuple[str, str] = (PRESENT, MISSING)) -> Report:
        """Runs the doctor with its output in `encoding`, and reads the lines marked with `marks`."""
        self.environment["PYTHONIOENCODING"] = encoding
        started = time.monotonic()
        ran = subprocess.run(
            DOCTOR_COMMAND,
            cwd=REPOSITORY,
            env={name: value for name, value in self.environment.items() if value is not None},
            capture_output=True,
            encoding=encoding,
            timeout=DOCTOR_TIMEOUT_S,
        )
        seconds = time.monotonic() - started
        output = ran.stdout + ran.stderr
        lines = {}
        for line in ran.stdout.splitlines():
            mark, _, rest = line.partition(" ")
            if mark in marks:
                title, _, text = rest.partition("：")
                lines[title] = (PRESENT if mark == marks[0] else MISSING, text)
        return Report(ran.returncode, lines, output, seconds)

"""An xdg-open of the test's own, first on PATH, for what a real opener does only on a broken
desktop: fail at once, or keep running on a viewer."""

import contextlib
import os
import signal

import pytest

OPENER = "#!/bin/sh\necho $$ > '{pid_file}'\n{body}\n"


@pytest.fixture
def fake_opener(tmp_path, monkeypatch):
    """fake_opener(body) puts an xdg-open that runs the shell line `body` first on PATH."""
    folder = tmp_path / "fake-opener"
    folder.mkdir()
    pid_file = folder / "pid"

    def install(body: str) -> None:
        program = folder / "xdg-open"
        program.write_text(OPENER.format(pid_file=pid_file, body=body))
        program.chmod(0o755)
        monkeypatch.setenv("PATH", f"{folder}{os.pathsep}{os.environ['PATH']}")

    yield install
    if pid_file.exists():
        # An opener left running by the test; one that has ended already is fine.
        with contextlib.suppress(ProcessLookupError, ValueError):
            os.kill(int(pid_file.read_text()), signal.SIGKILL)

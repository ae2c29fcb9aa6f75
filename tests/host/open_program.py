"""The whole program started with the stand-in window that stays open: a test works beside the
running program, then closes its window."""

import contextlib
import subprocess
from dataclasses import dataclass
from pathlib import Path

from tests.support.running_host import HOST_COMMAND, HOST_TIMEOUT_S, REPOSITORY, host_environment

from .window_left_open import CLOSE_FILE_VARIABLE, LEFT_OPEN


@dataclass
class OpenProgram:
    process: subprocess.Popen
    close_file: Path
    stderr_path: Path

    def running(self) -> bool:
        return self.process.poll() is None

    def close(self) -> int:
        """Closes the window; the program's exit status once it has finished."""
        self.close_file.touch()
        return self.process.wait(HOST_TIMEOUT_S)

    def stderr(self) -> str:
        return self.stderr_path.read_text(encoding="utf-8", errors="replace")


@contextlib.contextmanager
def open_program(folders, output, root: Path, *, jobs: int):
    """The program with `jobs` receipts for `output` handed over and its window left open; killed
    if the block leaves it running."""
    close_file = root / "close-the-window"
    environment = host_environment(folders, output, jobs=jobs, window=LEFT_OPEN, DISPLAY="")
    environment[CLOSE_FILE_VARIABLE] = str(close_file)
    stderr_path = root / "program-stderr.txt"
    with open(stderr_path, "wb") as stderr:
        process = subprocess.Popen(
            HOST_COMMAND, cwd=REPOSITORY, env=environment, stdout=subprocess.DEVNULL, stderr=stderr
        )
    try:
        yield OpenProgram(process, close_file, stderr_path)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()

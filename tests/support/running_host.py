"""The whole program, ``python -m dudizirivo``, started as a process with folders of its own, for
tests and benchmarks.

``host_environment`` names the folders and the stand-ins; ``run_host`` runs the host to its end
(with the stand-in window that queues jobs and closes); ``running_host`` starts it and hands it
over while it runs (with the real window by default).
"""

from __future__ import annotations

import contextlib
import dataclasses
import os
import signal
import subprocess
import sys
import time
from pathlib import Path

from dudizirivo.files.folders import CONFIG_DIR_VARIABLE, DATA_DIR_VARIABLE, LOG_DIR_VARIABLE, Folders
from dudizirivo.files.logs import HOST_LOG
from dudizirivo.processes.window_loader import WINDOW_VARIABLE
from dudizirivo.receipts.first_run import SETUP_WINDOW_VARIABLE
from dudizirivo.receipts.rendering import RENDERER_VARIABLE
from pelicanworks_model.error_log import LOG_FILE_NAME
from tests.host import stand_in_setup_window, stand_in_window

REPOSITORY = Path(__file__).resolve().parents[2]
HOST_COMMAND = [sys.executable, "-m", "dudizirivo"]
HOST_TIMEOUT_S = 120
# Where the window sends receipts on Linux and macOS: a folder in the user's home.
OUTPUT_FOLDER_IN_HOME = Path("pelicanworks", "免用統一發票收據")
RECEIPT_POLL_S = 0.001
JOBS_AND_CLOSE = f"{stand_in_window.__name__}:queue_jobs_and_close"


def host_environment(folders: Folders, output=None, *, jobs: int = 0, window: str | None = JOBS_AND_CLOSE, **extra):
    """This process's environment with the host's folders set to `folders`, and the window named
    by `window` ("module:function"; None for the real one). The stand-in window queues `jobs`
    receipts for `output`; the 店家資料 window of a first start closes at once, unsaved. A renderer
    stand-in named in this process's environment is kept."""
    environment = {name: value for name, value in os.environ.items() if name != WINDOW_VARIABLE} | {
        DATA_DIR_VARIABLE: str(folders.data),
        CONFIG_DIR_VARIABLE: str(folders.config),
        LOG_DIR_VARIABLE: str(folders.log),
        SETUP_WINDOW_VARIABLE: stand_in_setup_window.STAND_IN,
        stand_in_window.JOB_COUNT_VARIABLE: str(jobs),
        stand_in_window.OUTPUT_VARIABLE: str(output),
        **extra,
    }
    if window:
        environment[WINDOW_VARIABLE] = window
    return environment


def run_host(environment, *arguments: str, command=HOST_COMMAND) -> subprocess.CompletedProcess:
    """Runs the host (or `command`, a stand-in that starts it) to its end; its output is in the
    result's stdout and stderr."""
    return subprocess.run(
        [*command, *arguments],
        cwd=REPOSITORY,
        env=environment,
        capture_output=True,
        text=True,
        timeout=HOST_TIMEOUT_S,
    )


@dataclasses.dataclass
class RunningHost:
    process: subprocess.Popen
    home: Path
    folders: Folders
    stderr_path: Path

    @property
    def output_folder(self) -> Path:
        return self.home / OUTPUT_FOLDER_IN_HOME

    def receipts(self) -> set[str]:
        """Names of the finished receipt PDFs (the worker writes under a dot name, then renames)."""
        try:
            entries = list(os.scandir(self.output_folder))
        except FileNotFoundError:
            return set()
        return {entry.name for entry in entries if entry.name.endswith(".pdf") and not entry.name.startswith(".")}

    def wait_for_new_receipt(self, known: set[str], timeout: float) -> Path:
        """The first finished PDF not in `known`; polls the folder every millisecond."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            new = self.receipts() - known
            if new:
                return self.output_folder / min(new)
            if self.process.poll() is not None:
                raise RuntimeError(f"the host exited ({self.process.returncode}) first:\n{self.stderr()}")
            time.sleep(RECEIPT_POLL_S)
        raise TimeoutError(f"no new receipt in {self.output_folder} within {timeout} s")

    @property
    def window_error_log(self) -> Path:
        return self.folders.log / LOG_FILE_NAME

    def host_log(self) -> str:
        return (self.folders.log / HOST_LOG).read_text(encoding="utf-8")

    def stderr(self) -> str:
        return self.stderr_path.read_text(encoding="utf-8", errors="replace")

    def exit_code(self, timeout: float = HOST_TIMEOUT_S) -> int:
        return self.process.wait(timeout)

    def send_signal(self, signal_number: signal.Signals) -> None:
        self.process.send_signal(signal_number)


@contextlib.contextmanager
def running_host(
    root: Path, seller_profile: str | None = None, wrapper: tuple[str, ...] = (), *, window: str | None = None, **extra
):
    """Starts the host with everything under `root` (its home too), the window named by `window`
    (None: the real one), `seller_profile` (TOML text) as the shop's details when given, and under
    the command `wrapper` when given (e.g. /usr/bin/time); kills the host if the block leaves it
    running. The real 店家資料 window and renderer, whatever this process names, unless `extra`
    (more environment variables) names stand-ins."""
    home = root / "home"
    home.mkdir(parents=True)
    folders = Folders(data=root / "data", config=root / "config", log=root / "log")
    if seller_profile is not None:
        folders.config.mkdir(parents=True)
        folders.seller_profile.write_text(seller_profile, encoding="utf-8")
    environment = host_environment(folders, window=window, HOME=str(home), LANG="C.UTF-8")
    for stand_in in (SETUP_WINDOW_VARIABLE, RENDERER_VARIABLE):
        environment.pop(stand_in, None)
    environment |= extra
    stderr_path = root / "host-stderr.txt"
    # Files, not pipes: nobody reads the host's output while it runs, and a full pipe would stop it.
    with open(root / "host-stdout.txt", "wb") as stdout, open(stderr_path, "wb") as stderr:
        process = subprocess.Popen(
            [*wrapper, *HOST_COMMAND], cwd=REPOSITORY, env=environment, stdout=stdout, stderr=stderr
        )
    try:
        yield RunningHost(process, home, folders, stderr_path)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()

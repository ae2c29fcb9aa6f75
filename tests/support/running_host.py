"""The whole program, ``python -m dudizirivo``, started as a process with a home and folders of its
own, for tests and benchmarks that drive its real window.
"""

from __future__ import annotations

import contextlib
import dataclasses
import os
import subprocess
import sys
import time
from pathlib import Path

from dudizirivo.first_run import SETUP_WINDOW_VARIABLE
from dudizirivo.folder_rules import CONFIG_DIR_VARIABLE, DATA_DIR_VARIABLE
from dudizirivo.folders import Folders
from dudizirivo.rendering import RENDERER_VARIABLE
from dudizirivo.window import WINDOW_VARIABLE
from pelicanworks_model.error_log import LOG_DIR_VARIABLE, LOG_FILE_NAME

REPOSITORY = Path(__file__).resolve().parents[2]
# Where the window sends receipts on Linux and macOS: a folder in the user's home.
OUTPUT_FOLDER_IN_HOME = Path("pelicanworks", "免用統一發票收據")
RECEIPT_POLL_S = 0.001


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

    def stderr(self) -> str:
        return self.stderr_path.read_text(encoding="utf-8", errors="replace")

    def exit_code(self, timeout: float) -> int:
        return self.process.wait(timeout)


@contextlib.contextmanager
def running_host(root: Path, seller_profile: str | None = None, wrapper: tuple[str, ...] = ()):
    """Starts the host with everything under `root`, and with `seller_profile` (TOML text) as the
    shop's details when given, under the command `wrapper` when given (e.g. /usr/bin/time); kills
    the host if the block leaves it running."""
    home = root / "home"
    home.mkdir(parents=True)
    folders = Folders(data=root / "data", config=root / "config", log=root / "log")
    if seller_profile is not None:
        folders.config.mkdir(parents=True)
        folders.seller_profile.write_text(seller_profile, encoding="utf-8")
    # The real windows and renderer, whatever stand-ins the caller's environment names.
    stand_ins = (WINDOW_VARIABLE, SETUP_WINDOW_VARIABLE, RENDERER_VARIABLE)
    inherited = {name: value for name, value in os.environ.items() if name not in stand_ins}
    environment = inherited | {
        "HOME": str(home),
        DATA_DIR_VARIABLE: str(folders.data),
        CONFIG_DIR_VARIABLE: str(folders.config),
        LOG_DIR_VARIABLE: str(folders.log),
        "LANG": "C.UTF-8",
    }
    stderr_path = root / "host-stderr.txt"
    # Files, not pipes: nobody reads the host's output while it runs, and a full pipe would stop it.
    with open(root / "host-stdout.txt", "wb") as stdout, open(stderr_path, "wb") as stderr:
        process = subprocess.Popen(
            [*wrapper, sys.executable, "-m", "dudizirivo"],
            cwd=REPOSITORY,
            env=environment,
            stdout=stdout,
            stderr=stderr,
        )
    try:
        yield RunningHost(process, home, folders, stderr_path)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()

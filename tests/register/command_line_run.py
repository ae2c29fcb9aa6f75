"""`python -m dudizirivo receipts …` run as a process on a test's folders."""

import os
import subprocess
import sys

from dudizirivo.folder_rules import CONFIG_DIR_VARIABLE, DATA_DIR_VARIABLE
from dudizirivo.rendering import RENDERER_VARIABLE
from pelicanworks_model.error_log import LOG_DIR_VARIABLE
from tests.host import fake_renderer
from tests.host.test_host import REPOSITORY

COMMAND_TIMEOUT_S = 60


def run_receipts(folders, *arguments, renderer=fake_renderer.__name__):
    """The finished command; it renders with `renderer` (a module name, or None for the real one)."""
    environment = os.environ | {
        DATA_DIR_VARIABLE: str(folders.data),
        CONFIG_DIR_VARIABLE: str(folders.config),
        LOG_DIR_VARIABLE: str(folders.log),
    }
    environment.pop(RENDERER_VARIABLE, None)
    if renderer:
        environment[RENDERER_VARIABLE] = renderer
    return subprocess.run(
        [sys.executable, "-m", "dudizirivo", "receipts", *map(str, arguments)],
        cwd=REPOSITORY,
        env=environment,
        capture_output=True,
        text=True,
        timeout=COMMAND_TIMEOUT_S,
    )

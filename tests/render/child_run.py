"""Runs a module of this folder in a child Python, where the renderer meets the fonts and files a
test sets up for that process alone, and reads the JSON it prints."""

import json
import subprocess
import sys
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
CHILD_TIMEOUT_S = 120


def child_json(module: str, *args, command_prefix=(), environment=None):
    result = subprocess.run(
        [*command_prefix, sys.executable, "-m", module, *map(str, args)],
        cwd=REPO,
        env=environment,
        capture_output=True,
        text=True,
        timeout=CHILD_TIMEOUT_S,
    )
    assert result.returncode == 0, result.stderr
    return json.loads(result.stdout)

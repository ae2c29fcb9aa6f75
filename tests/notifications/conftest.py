import os
import sys
import time

import pytest

from dudizirivo.notifications.notifier import Notifier

WAIT_S = 20

OPENER = """#!/bin/sh
printf '%s\\n' "$1" >> "{record}"
"""


@pytest.fixture(autouse=True)
def fake_renderer_for_workers(renderer_stand_in):
    """Workers spawned by these tests render with the fake renderer."""


@pytest.fixture
def notifier(notification_server, recorded_log):
    """A notifier on the test's server, let go of before the server stops."""
    notifier = Notifier(recorded_log.logger)
    yield notifier
    notifier.close(WAIT_S)


@pytest.fixture
def opened(tmp_path, monkeypatch):
    """An `xdg-open` first on PATH, the operating system's way to open a file, that notes what it
    was asked to open; returns a function that waits for those paths."""
    if not sys.platform.startswith("linux"):
        pytest.skip("xdg-open is the Linux opener")
    folder = tmp_path / "opener"
    folder.mkdir()
    record = tmp_path / "opened.txt"
    opener = folder / "xdg-open"
    opener.write_text(OPENER.format(record=record))
    opener.chmod(0o755)
    monkeypatch.setenv("PATH", f"{folder}{os.pathsep}{os.environ['PATH']}")

    def wait_for(count: int = 1) -> list[str]:
        deadline = time.monotonic() + WAIT_S
        while True:
            lines = record.read_text().splitlines() if record.exists() else []
            if len(lines) >= count or time.monotonic() > deadline:
                return lines
            time.sleep(0.02)

    return wait_for


@pytest.fixture
def receipt_pdf(tmp_path):
    """A real receipt PDF, as the printer's filters need one."""
    from dudizirivo import _renderer
    from tests.render.receipts import SELLER, receipt_job

    pdf = tmp_path / "115-000042.pdf"
    _renderer.render_receipt(receipt_job(), "115-000042", SELLER, str(pdf), None)
    return pdf

"""Fixtures shared by the folders that run workers on a real register; the root conftest lists
this module in pytest_plugins, so any test may request them by name."""

import logging

import pytest

from dudizirivo.files.folders import Folders
from dudizirivo.receipts.rendering import RENDERER_VARIABLE
from dudizirivo.register.store import ReceiptStore

from . import fake_renderer
from .worker_run import WorkerRun


@pytest.fixture
def renderer_stand_in(monkeypatch, tmp_path):
    """Workers spawned by a test render with the fake renderer."""
    monkeypatch.setenv(RENDERER_VARIABLE, fake_renderer.STAND_IN)
    monkeypatch.setenv(fake_renderer.HANG_MARKER_VARIABLE, str(tmp_path / "hang-marker"))


@pytest.fixture
def folders(tmp_path):
    return Folders(data=tmp_path / "data", config=tmp_path / "config", log=tmp_path / "log")


@pytest.fixture
def store(folders):
    with ReceiptStore(folders.receipt_store) as store:
        yield store


class RecordedLog(logging.Handler):
    """A logger whose messages the test can read."""

    def __init__(self):
        super().__init__()
        self.logger = logging.Logger("test", logging.DEBUG)
        self.logger.addHandler(self)
        self.lines: list[str] = []

    def emit(self, record):
        self.lines.append(f"{record.levelname} {record.getMessage()}")

    def text(self) -> str:
        return "\n".join(self.lines)


@pytest.fixture
def recorded_log():
    return RecordedLog()


@pytest.fixture
def worker_run(folders):
    run = WorkerRun(folders)
    yield run
    run.stop()

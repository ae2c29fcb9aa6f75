import pytest

from dudizirivo.receipts.rendering import RENDERER_VARIABLE
from tests.host.worker_run import WorkerRun


@pytest.fixture
def real_renderer(monkeypatch):
    monkeypatch.delenv(RENDERER_VARIABLE, raising=False)


@pytest.fixture
def start_worker(folders, real_renderer):
    """Starts a supervised worker; it inherits the environment the test has set up by then."""
    runs = []

    def start() -> WorkerRun:
        runs.append(WorkerRun(folders))
        return runs[-1]

    yield start
    for run in runs:
        run.stop()

import pytest

from dudizirivo.folders import Folders
from dudizirivo.register.store import ReceiptStore

# Shared with the host tests; renderer_stand_in (autouse) gives spawned workers the fake renderer.
from tests.host.conftest import recorded_log, renderer_stand_in, worker_run  # noqa: F401

from .issued import Issuer


@pytest.fixture
def folders(tmp_path):
    return Folders(data=tmp_path / "data", config=tmp_path / "config", log=tmp_path / "log")


@pytest.fixture
def store(folders):
    with ReceiptStore(folders.receipt_store) as store:
        yield store


@pytest.fixture
def issue(store, tmp_path):
    """issue(buyer, ...) records a job and marks it issued as the worker would, without rendering."""
    return Issuer(store, tmp_path / "收據")

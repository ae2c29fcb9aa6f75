import pytest

# Shared with the host tests; renderer_stand_in (autouse) gives spawned workers the fake renderer.
from tests.host.conftest import folders, recorded_log, renderer_stand_in, store, worker_run  # noqa: F401

from .issued import Issuer


@pytest.fixture
def issue(store, tmp_path):  # noqa: F811  (the fixture imported above)
    """issue(buyer, ...) records a job and marks it issued as the worker would, without rendering."""
    return Issuer(store, tmp_path / "收據")

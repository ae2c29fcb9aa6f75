import pytest

from .issued import Issuer


@pytest.fixture(autouse=True)
def fake_renderer_for_workers(renderer_stand_in):
    """Workers spawned by these tests render with the fake renderer."""


@pytest.fixture
def issue(store, tmp_path):
    """issue(buyer, ...) records a job and marks it issued as the worker would, without rendering."""
    return Issuer(store, tmp_path / "收據")

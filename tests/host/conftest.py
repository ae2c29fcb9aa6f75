import pytest


@pytest.fixture(autouse=True)
def fake_renderer_for_workers(renderer_stand_in):
    """Every host test's workers render with the fake renderer."""

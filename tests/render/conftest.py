import pytest


@pytest.fixture(scope="session")
def renderer():
    # The run stops before any test when the module does not load (tests/conftest.py).
    from dudizirivo import _renderer

    return _renderer

import pytest

from .register import make_register


@pytest.fixture
def register(tmp_path):
    """Folders whose receipts.db holds the four sample receipts."""
    return make_register(tmp_path)

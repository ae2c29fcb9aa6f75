import pytest

from tests.support.cups import default_printer  # noqa: F401  (fixture)
from tests.support.desktop import desktop, viewer  # noqa: F401  (fixtures)

from .register import make_register


@pytest.fixture
def register(tmp_path):
    """Folders whose receipts.db holds the four sample receipts."""
    return make_register(tmp_path)

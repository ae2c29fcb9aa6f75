"""The notification server fixture, shared with the fault tests through the root conftest's
pytest_plugins."""

import pytest

from tests.support import notification_server as server_support


@pytest.fixture
def notification_server():
    missing = server_support.missing_parts()
    if missing:
        pytest.fail(f"parts of the notification server missing: {', '.join(missing)}; run scripts/setup.sh")
    with server_support.notification_server() as server:
        yield server

import os

import pytest

from tests.support import cups
from tests.support import notification_server as server_support
from tests.support.fontconfig import font_configs


@pytest.fixture(scope="module")
def fonts(tmp_path_factory):
    return font_configs(tmp_path_factory.mktemp("fonts"))


@pytest.fixture(scope="module")
def notification_bus():
    """The address of a private session bus with a real notification server on it."""
    missing = server_support.missing_parts()
    if missing:
        pytest.fail(f"parts of the notification server missing: {', '.join(missing)}; run scripts/setup.sh")
    with server_support.notification_server() as server:
        yield server.address


@pytest.fixture(scope="module")
def printer():
    """A private CUPS scheduler whose default printer is cups-pdf."""
    if os.geteuid() != 0:
        pytest.skip("the cups-pdf backend and lpadmin need root")
    missing = cups.missing_parts()
    if missing:
        pytest.fail(f"CUPS parts missing: {', '.join(missing)}; run scripts/setup.sh")
    with cups.print_server() as server:
        yield server

"""A real notification server on a private D-Bus session bus: a dbus-daemon started here, with
python-dbusmock's notification_daemon template (Debian's python3-dbusmock, run by the system's
Python 3) claiming org.freedesktop.Notifications on it. The test reads the Notify calls it got and
makes it send ActionInvoked, as a user's click does."""

from __future__ import annotations

import contextlib
import json
import os
import shutil
import subprocess
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

from jeepney import DBusAddress, message_bus, new_method_call
from jeepney.io.blocking import Proxy, open_dbus_connection
from jeepney.wrappers import unwrap_msg

from tests.support.processes import stop

SYSTEM_PYTHON = "/usr/bin/python3"
BUS_NAME = "org.freedesktop.Notifications"
SERVER = DBusAddress("/org/freedesktop/Notifications", bus_name=BUS_NAME, interface="org.freedesktop.DBus.Mock")
START_TIMEOUT_S = 30
# A session bus without the machine's service files: nothing installed here (a desktop's own
# notification daemon, say) is started on demand behind the test's back.
BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={folder}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""
POLL_S = 0.02


def missing_parts() -> list[str]:
    missing = [] if shutil.which("dbus-daemon") else ["dbus-daemon (Debian package dbus)"]
    found = subprocess.run([SYSTEM_PYTHON, "-c", "import dbusmock"], capture_output=True, check=False)
    return missing + ([] if found.returncode == 0 else ["python3-dbusmock"])


@dataclass(frozen=True)
class NotifyCall:
    app_name: str
    replaces_id: int
    icon: str
    summary: str
    body: str
    actions: list[str]
    hints: dict
    expire_timeout: int

    @property
    def urgency(self) -> int:
        return self.hints["urgency"][1]  # a variant: ("y", level)


class NotificationServer:
    def __init__(self, address: str, log_path: Path):
        self.address, self.log_path = address, log_path
        self._connection = open_dbus_connection(address)

    def close(self) -> None:
        self._connection.close()

    def _call(self, method: str, signature: str = "", body: tuple = ()):
        return unwrap_msg(self._connection.send_and_get_reply(new_method_call(SERVER, method, signature, body)))

    def notify_calls(self) -> list[NotifyCall]:
        (calls,) = self._call("GetCalls")
        # The server hands each argument over as a (signature, value) variant.
        return [NotifyCall(*(value for _, value in args)) for _, method, args in calls if method == "Notify"]

    def notify_log(self) -> list[tuple[float, str]]:
        """(when, logged call) of each Notify call, stamped by the server on the machine's wall
        clock to the millisecond (GetCalls has whole seconds only)."""
        lines = self.log_path.read_text(encoding="utf-8").splitlines()
        return [(float(line.split(" ", 1)[0]), line) for line in lines if " Notify " in line]

    def wait_for_notify_calls(self, count: int, timeout: float) -> list[NotifyCall]:
        deadline = time.monotonic() + timeout
        while len(calls := self.notify_calls()) < count:
            if time.monotonic() > deadline:
                raise TimeoutError(f"{len(calls)} of {count} notifications arrived within {timeout} s: {calls}")
            time.sleep(POLL_S)
        return calls

    def click(self, notification_id: int, action: str) -> None:
        """Sends ActionInvoked, as the server does when the user picks `action` ("default": a click
        on the notification itself)."""
        self._call("EmitSignal", "sssav", (BUS_NAME, "ActionInvoked", "us", [("u", notification_id), ("s", action)]))


@contextlib.contextmanager
def private_session_bus():
    """Yields the address of a new session bus; DBUS_SESSION_BUS_ADDRESS points at it meanwhile."""
    with contextlib.ExitStack() as stack:
        folder = Path(stack.enter_context(tempfile.TemporaryDirectory()))
        config = folder / "bus.conf"
        config.write_text(BUS_CONFIG.format(folder=folder), encoding="utf-8")
        daemon = subprocess.Popen(
            ["dbus-daemon", f"--config-file={config}", "--nofork", "--print-address=1"],
            stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL,
            text=True,
        )
        stack.callback(stop, daemon)
        stack.callback(daemon.stdout.close)
        address = daemon.stdout.readline().strip()
        previous = os.environ.get("DBUS_SESSION_BUS_ADDRESS")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        stack.callback(_restore, "DBUS_SESSION_BUS_ADDRESS", previous)
        yield address


@contextlib.contextmanager
def notification_server():
    """Yields a NotificationServer on a private session bus."""
    with contextlib.ExitStack() as stack:
        address = stack.enter_context(private_session_bus())
        log_path = Path(stack.enter_context(tempfile.TemporaryDirectory())) / "calls.log"
        server = subprocess.Popen(
            [SYSTEM_PYTHON, "-m", "dbusmock", "--template", "notification_daemon", "--logfile", str(log_path)]
            + ["--parameters", json.dumps({"capabilities": "body actions"})],
            stdout=subprocess.DEVNULL,
        )
        stack.callback(stop, server)
        _wait_for_name(address)
        client = NotificationServer(address, log_path)
        stack.callback(client.close)
        yield client


def _wait_for_name(address: str) -> None:
    with open_dbus_connection(address) as connection:
        bus = Proxy(message_bus, connection)
        deadline = time.monotonic() + START_TIMEOUT_S
        while not bus.NameHasOwner(BUS_NAME)[0]:
            if time.monotonic() > deadline:
                raise TimeoutError(f"no notification server on the private bus within {START_TIMEOUT_S} s")
            time.sleep(POLL_S)


def _restore(name: str, value: str | None) -> None:
    if value is None:
        os.environ.pop(name, None)
    else:
        os.environ[name] = value

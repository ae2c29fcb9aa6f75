"""Shows notifications through the desktop's own service, on a thread of its own: neither the
receipts nor the window wait for it. Without a service (no session bus, no server) a log line says
so, once until that changes, and the program goes on."""

import sys
from collections.abc import Callable

from ..files.folders import APP_NAME
from ..files.serial_worker import SerialWorker
from ..windows.identity import PROGRAM_ICON
from .notice import Notice
from .unavailable import NotificationsUnavailable

# How long the host, on its way out, lets the last notifications go out.
CLOSE_TIMEOUT_S = 3.0


def platform_service(log):
    """The notification service of this platform."""
    icon = str(PROGRAM_ICON) if PROGRAM_ICON.is_file() else ""
    if sys.platform == "win32" or sys.platform == "darwin":
        from .desktop_notifier_service import DesktopNotifierNotifications

        return DesktopNotifierNotifications(APP_NAME, icon, log)
    from .linux_dbus import DBusNotifications

    return DBusNotifications(APP_NAME, icon, log)


class Notifier:
    def __init__(self, log, service=None):
        self._log = log
        self._service = service
        self._last_problem = None
        self._work = SerialWorker("notifications", log)

    def show(self, notice: Notice, on_action: Callable[[str], None] | None = None) -> None:
        """Queues `notice`; `on_action(key)` runs when the user picks one of its actions."""
        self._work.do(lambda: self._show(notice, on_action))

    def close(self, timeout: float = CLOSE_TIMEOUT_S) -> None:
        """Lets the queued notifications go out, then lets go of the service."""
        self._work.close(timeout)
        if self._service is not None:
            self._service.close()

    def _show(self, notice: Notice, on_action) -> None:
        try:
            if self._service is None:
                self._service = platform_service(self._log)
            self._service.show(notice, on_action)
        except (NotificationsUnavailable, ImportError) as error:
            problem = str(error)
            if problem != self._last_problem:
                self._log.warning(
                    "desktop notifications unavailable: %s (notice %r not shown)", problem, notice.summary
                )
            self._last_problem = problem
            return
        self._last_problem = None

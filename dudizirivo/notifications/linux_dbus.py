"""Notifications on Linux: the desktop's org.freedesktop.Notifications service on the session bus,
spoken to with jeepney. The action signals are caught by a match rule rather than through the
server's introspection, which some servers leave without them."""

import threading
from collections.abc import Callable
from queue import Queue

from jeepney import DBusAddress, HeaderFields, MatchRule, MessageType, message_bus, new_method_call
from jeepney.io.threading import DBusRouter, Proxy, open_dbus_connection
from jeepney.wrappers import DBusErrorResponse, unwrap_msg

from .notice import URGENCY_CRITICAL, Notice
from .unavailable import NotificationsUnavailable

BUS_NAME = "org.freedesktop.Notifications"
OBJECT_PATH = "/org/freedesktop/Notifications"
SERVICE = DBusAddress(OBJECT_PATH, bus_name=BUS_NAME, interface=BUS_NAME)
URGENCY_LEVELS = {URGENCY_CRITICAL: 2}
NORMAL_URGENCY_LEVEL = 1
EXPIRE_AS_THE_SERVER_LIKES, NEVER_EXPIRE = -1, 0
CALL_TIMEOUT_S = 2.0


class DBusNotifications:
    def __init__(self, app_name: str, icon: str, log):
        self._app_name, self._icon, self._log = app_name, icon, log
        self._router: DBusRouter | None = None
        self._on_action: dict[int, Callable[[str], None]] = {}
        self._lock = threading.Lock()

    def show(self, notice: Notice, on_action: Callable[[str], None] | None) -> None:
        """Raises NotificationsUnavailable when there is no bus or no notification server."""
        router = self._connected()
        actions = [part for pair in notice.actions for part in pair]
        hints = {
            "urgency": ("y", URGENCY_LEVELS.get(notice.urgency, NORMAL_URGENCY_LEVEL)),
            "desktop-entry": ("s", self._app_name),
        }
        expire = NEVER_EXPIRE if notice.stays else EXPIRE_AS_THE_SERVER_LIKES
        call = new_method_call(
            SERVICE,
            "Notify",
            "susssasa{sv}i",
            (self._app_name, 0, self._icon, notice.summary, notice.body, actions, hints, expire),
        )
        try:
            (notification_id,) = unwrap_msg(router.send_and_get_reply(call, timeout=CALL_TIMEOUT_S))
        except (DBusErrorResponse, TimeoutError, OSError) as error:
            self._drop(router)
            raise NotificationsUnavailable(f"the notification server did not take it ({error})") from error
        if on_action is not None:
            with self._lock:
                self._on_action[notification_id] = on_action

    def close(self) -> None:
        if self._router is not None:
            self._drop(self._router)

    def _connected(self) -> DBusRouter:
        if self._router is not None:
            return self._router
        try:
            router = DBusRouter(open_dbus_connection(bus="SESSION"))
        except (KeyError, OSError) as error:
            # KeyError: no DBUS_SESSION_BUS_ADDRESS, as outside a desktop session.
            raise NotificationsUnavailable(f"no session bus ({error!r})") from error
        signals = Queue()
        rule = MatchRule(type="signal", interface=BUS_NAME, path=OBJECT_PATH)
        try:
            Proxy(message_bus, router, timeout=CALL_TIMEOUT_S).AddMatch(rule)
        except (DBusErrorResponse, TimeoutError, OSError) as error:
            _close(router)
            raise NotificationsUnavailable(f"the session bus did not answer ({error})") from error
        self._signal_filter = router.filter(rule, queue=signals)
        threading.Thread(target=self._listen, args=(signals,), name="notification-signals", daemon=True).start()
        self._router = router
        return router

    def _drop(self, router: DBusRouter) -> None:
        # A later notification connects afresh: the server or the bus may be back by then.
        self._router = None
        _close(router)

    def _listen(self, signals: Queue) -> None:
        while True:
            message = signals.get()
            if message.header.message_type != MessageType.signal:
                continue
            member = message.header.fields.get(HeaderFields.member)
            if member == "ActionInvoked":
                notification_id, key = message.body
                with self._lock:
                    on_action = self._on_action.get(notification_id)
                if on_action is not None:
                    self._run_action(on_action, key)
            elif member == "NotificationClosed":
                with self._lock:
                    self._on_action.pop(message.body[0], None)

    def _run_action(self, on_action, key: str) -> None:
        try:
            on_action(key)
        except Exception:
            # The listener must outlive one action's fault; the log keeps the traceback.
            self._log.exception("notification action %r failed", key)


def _close(router: DBusRouter) -> None:
    # Closing a router stops its receiving thread only; the connection's socket is closed apart.
    router.close()
    router.conn.close()

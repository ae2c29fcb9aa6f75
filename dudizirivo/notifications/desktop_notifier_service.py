"""Notifications on Windows (toasts) and macOS (the notification centre), through desktop-notifier.
It is asyncio-based: it gets an event loop of its own, on its own thread, which also delivers the
clicks on the notifications."""

import asyncio
import functools
import threading
from collections.abc import Callable
from pathlib import Path

from .notice import ACTION_DEFAULT, URGENCY_CRITICAL, Notice
from .unavailable import NotificationsUnavailable

CALL_TIMEOUT_S = 5.0
# The platform's own time on screen: a critical notification (a failed receipt) is what the toast
# and the notification centre keep until it is dismissed; a timeout of ours would only shorten it.
PLATFORM_TIMEOUT = -1


class DesktopNotifierNotifications:
    def __init__(self, app_name: str, icon: str, log):
        from desktop_notifier import DesktopNotifier, Icon

        self._log = log
        self._loop = asyncio.new_event_loop()
        threading.Thread(target=self._loop.run_forever, name="notification-loop", daemon=True).start()
        self._notifier = DesktopNotifier(app_name=app_name, app_icon=Icon(path=Path(icon)) if icon else None)

    def show(self, notice: Notice, on_action: Callable[[str], None] | None) -> None:
        from desktop_notifier import Button, Urgency

        def action(key):
            return None if on_action is None else functools.partial(self._run_action, on_action, key)

        keys = [key for key, _ in notice.actions]
        buttons = [
            Button(title=label, on_pressed=action(key)) for key, label in notice.actions if key != ACTION_DEFAULT
        ]
        sending = self._notifier.send(
            title=notice.summary,
            message=notice.body,
            urgency=Urgency.Critical if notice.urgency == URGENCY_CRITICAL else Urgency.Normal,
            buttons=buttons,
            on_clicked=action(ACTION_DEFAULT) if ACTION_DEFAULT in keys else None,
            timeout=PLATFORM_TIMEOUT,
        )
        try:
            asyncio.run_coroutine_threadsafe(sending, self._loop).result(CALL_TIMEOUT_S)
        except Exception as error:
            # Whatever the platform's service raised, the receipt is written; the log says why.
            raise NotificationsUnavailable(f"the notification centre did not take it ({error!r})") from error

    def close(self) -> None:
        self._loop.call_soon_threadsafe(self._loop.stop)

    def _run_action(self, on_action, key: str) -> None:
        try:
            on_action(key)
        except Exception:
            # The loop must outlive one action's fault; the log keeps the traceback.
            self._log.exception("notification action %r failed", key)

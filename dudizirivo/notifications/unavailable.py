"""Raised by a platform's notification module when the desktop cannot show notifications."""


class NotificationsUnavailable(Exception):
    pass

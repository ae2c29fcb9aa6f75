"""What one notification says, independent of the desktop that shows it."""

from dataclasses import dataclass

URGENCY_NORMAL = "normal"
URGENCY_CRITICAL = "critical"

# Action keys. A click on the notification itself is the "default" action.
ACTION_DEFAULT = "default"
ACTION_OPEN = "open"
ACTION_PRINT = "print"
ACTION_RETRY = "retry"


@dataclass(frozen=True)
class Notice:
    summary: str
    body: str = ""
    urgency: str = URGENCY_NORMAL
    actions: tuple[tuple[str, str], ...] = ()  # (key, label) pairs, the default action first
    stays: bool = False  # stays on screen until the user dismisses it

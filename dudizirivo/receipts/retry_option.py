"""How the shop asks for failed receipts to be made again from the command line; named here, apart
from the command line, so that the receipt worker can say it without loading the whole command
line."""

from ..files.folders import APP_NAME

RETRY_FAILED_OPTION = "--retry-failed"
RECEIPTS_COMMAND = "receipts"
RETRY_STEP = "retry"
RETRY_ALL_OPTION = "--all"


def retry_command(number: str | None) -> str:
    """The command that puts the failed receipt `number` back; every failed one when it has none."""
    return f"{APP_NAME} {RECEIPTS_COMMAND} {RETRY_STEP} {number or RETRY_ALL_OPTION}"

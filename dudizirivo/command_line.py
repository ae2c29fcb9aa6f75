"""The program's command line."""

import argparse

RETRY_FAILED_OPTION = "--retry-failed"
# How the log tells the shop to render the failed jobs again.
RETRY_FAILED_COMMAND = f"python -m dudizirivo {RETRY_FAILED_OPTION}"


def parse_arguments(arguments: list[str] | None = None) -> argparse.Namespace:
    parser = argparse.ArgumentParser(prog="dudizirivo", description="免用統一發票收據: the receipt window.")
    parser.add_argument(
        RETRY_FAILED_OPTION,
        action="store_true",
        help="move the jobs that could not be rendered back to pending; they are rendered first, under the "
        "numbers they had",
    )
    return parser.parse_args(arguments)

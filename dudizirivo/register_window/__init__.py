"""The 收據簿 window (`dudizirivo receipts` without a subcommand), run in a process of its own."""

from .receipt_book_window import run_register_window

__all__ = ["run_register_window"]

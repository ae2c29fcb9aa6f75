"""The program's command line: `dudizirivo` runs the program; each subcommand is added by the
module that does its work. argparse speaks the shop's words (shop_argparse), in every subcommand too:
their parsers are made of the root parser's class."""

import argparse
import sys

from .doctor.doctor_command import add_doctor_command
from .files.folders import APP_NAME
from .receipts.retry_option import RETRY_FAILED_OPTION
from .register.receipts_command import add_receipts_command
from .setup_window.setup_command import add_setup_command
from .shop_argparse import USAGE_EXIT, ShopArgumentParser
from .windows.desktop_entries import add_install_desktop_command

NOT_TEXT_MESSAGE = (
    "dudizirivo：指令裡有無法辨識的字元（不是 UTF-8 文字），在第 {position} 個參數。"
    "請把終端機設定成 UTF-8 後重新輸入。\n"
)


def build_parser() -> argparse.ArgumentParser:
    parser = ShopArgumentParser(prog=APP_NAME, description="免用統一發票收據：開啟收據視窗，或使用下列指令。")
    parser.add_argument(
        RETRY_FAILED_OPTION,
        action="store_true",
        help="把無法產生的收據重新排入待處理（保留原本的號碼）：程式已在執行時由它立刻產生，否則啟動後優先產生",
    )
    commands = parser.add_subparsers(dest="command", metavar="指令", parser_class=ShopArgumentParser)
    add_receipts_command(commands)
    add_setup_command(commands)
    add_install_desktop_command(commands)
    add_doctor_command(commands)
    return parser


def main(arguments: list[str] | None = None) -> int:
    """Runs the program, or the subcommand given; returns the exit status."""
    arguments = sys.argv[1:] if arguments is None else arguments
    # Python hands bytes that are no UTF-8 (a terminal set to Big5, say) over as lone surrogates,
    # which every later step would fail on in its own way (a search, a reason, a file name); they
    # are refused here, once, before any of them runs.
    for position, argument in enumerate(arguments, start=1):
        if not _is_text(argument):
            sys.stderr.write(NOT_TEXT_MESSAGE.format(position=position))
            return USAGE_EXIT
    parsed = build_parser().parse_args(arguments)
    if parsed.command is None:
        # Imported only here: spawned worker processes import the main module again, and the host
        # brings the window toolkit with it.
        from .processes.host import run

        return run(retry_failed=parsed.retry_failed)
    return parsed.run(parsed)


def _is_text(argument: str) -> bool:
    try:
        argument.encode("utf-8")
    except UnicodeEncodeError:
        return False
    return True

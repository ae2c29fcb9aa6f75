"""The command line talks to the shop in Chinese too: every help of the real `dudizirivo` command and
its usage errors hold no English word but the names a user types (the program's, its commands', its
options'), the metavars argparse makes of option names, and the names of file formats and systems.
argparse's messages our commands cannot provoke are checked on small parsers of the same class."""

import contextlib
import io
import os
import re
import subprocess

import pytest

from dudizirivo.shop_argparse import ShopArgumentParser
from tests.support.running_host import HOST_COMMAND, HOST_TIMEOUT_S, REPOSITORY

PROGRAM = "dudizirivo"
# Names that are names in Chinese text too.
PROPER_NAMES = {"PDF", "JSON", "Linux", "csv", "xlsx"}
OPTION = re.compile(r"(?<![\w-])--?[A-Za-z][\w-]*")
# What a user typed or may type, as argparse quotes it in its messages ('lst', 'list'), and the
# choices of an option in a usage line ({a,b}).
QUOTED = re.compile(r"'[^']*'|\{[^}]*\}")
# In a usage line, the metavar argparse makes of an option's name: --month MONTH.
DEFAULT_METAVAR = re.compile(r"(?<![\w-])--?[\w-]+ ([A-Z][A-Z_]*)\b")
ENGLISH_WORD = re.compile(r"[A-Za-z]+")
# A subcommand in its parent's help: indented under the heading of the commands.
SUBCOMMAND_LINE = re.compile(r"^ {4}([a-z][\w-]*)", re.MULTILINE)


def run_command(*arguments):
    # No screen: a mistake here must not open a window.
    return subprocess.run(
        [*HOST_COMMAND, *arguments],
        cwd=REPOSITORY,
        env=os.environ | {"DISPLAY": ""},
        capture_output=True,
        text=True,
        timeout=HOST_TIMEOUT_S,
    )


def english_words(text: str, commands=()) -> set[str]:
    """The English words of `text` besides the ones a user types or reads as names."""
    names = {PROGRAM, *PROPER_NAMES, *DEFAULT_METAVAR.findall(text), *commands}
    return {word for word in ENGLISH_WORD.findall(QUOTED.sub(" ", OPTION.sub(" ", text))) if word not in names}


def every_command(path=()):
    """Each command path of the program, its help, and the command names met so far."""
    finished = run_command(*path, "--help")
    assert (finished.returncode, finished.stderr) == (0, ""), path
    yield path, finished.stdout
    for command in SUBCOMMAND_LINE.findall(finished.stdout):
        yield from every_command((*path, command))


def test_every_help_of_the_real_command_is_in_chinese():
    helps = dict(every_command())
    commands = {word for path in helps for command in path for word in ENGLISH_WORD.findall(command)}

    assert {path: english_words(text, commands) for path, text in helps.items()} == {path: set() for path in helps}
    # The walk reached the commands and said argparse's own words in Chinese.
    assert {("receipts", "list"), ("doctor",), ("install-desktop",)} <= set(helps)
    assert all(text.startswith(f"用法：{PROGRAM}") and "顯示這份說明後結束" in text for text in helps.values())


@pytest.mark.parametrize(
    "arguments, told",
    [
        (["receipts", "lst"], "參數 動作：沒有 'lst' 這個選擇（可以用：'list', "),
        (["receipts", "void", "115-000001"], "缺少必填的參數：--reason"),
        (["--bogus"], "無法辨識的參數：--bogus"),
        (["receipts", "list", "--month"], "參數 --month：後面要接一個值"),
        (["receipts", "list", "--json=yes"], "參數 --json：這個選項不接受值（'yes'）"),
    ],
    ids=["invalid choice", "required", "unrecognized", "expected one", "explicit value"],
)
def test_usage_errors_of_the_real_command_are_told_in_chinese(arguments, told):
    wrong = run_command(*arguments)

    assert wrong.returncode == 2
    assert f"指令寫法不對（{told}" in wrong.stderr and wrong.stderr.startswith(f"用法：{PROGRAM}")
    assert english_words(wrong.stderr, [argument for argument in arguments if argument.isalpha()]) == set()


def _exclusive(parser, required=False):
    group = parser.add_mutually_exclusive_group(required=required)
    group.add_argument("--open", action="store_true")
    group.add_argument("--print", action="store_true")


@pytest.mark.parametrize(
    "define, arguments, told",
    [
        (_exclusive, ["--open", "--print"], "參數 --print：不能和參數 --open 一起使用"),
        (lambda parser: _exclusive(parser, required=True), [], "下列參數必須填一個：--open --print"),
        (
            lambda parser: parser.add_argument("--copies", type=int),
            ["--copies", "x"],
            "參數 --copies：'x' 不是正確的整數",
        ),
        (
            lambda parser: parser.add_argument("--scale", type=float),
            ["--scale", "y"],
            "參數 --scale：'y' 不是正確的數字",
        ),
        (
            lambda parser: (parser.add_argument("--month"), parser.add_argument("--money")),
            ["--mo", "1"],
            "選項 --mo 不明確，可能是：--month, --money",
        ),
        (lambda parser: parser.add_argument("--items", nargs="+"), ["--items"], "參數 --items：後面至少要接一個值"),
        (lambda parser: parser.add_argument("--size", nargs=2), ["--size", "1"], "參數 --size：後面要接 2 個值"),
        (lambda parser: parser.add_argument("--at", choices=["a", "b"]), ["--at", "c"], "參數 --at：沒有 'c' 這個選擇"),
    ],
    ids=["not allowed with", "one of", "invalid int", "invalid float", "ambiguous", "at least one", "two", "choice"],
)
def test_argparse_own_messages_are_said_in_chinese(define, arguments, told):
    parser = ShopArgumentParser(prog=PROGRAM)
    define(parser)
    said = io.StringIO()

    with contextlib.redirect_stderr(said), pytest.raises(SystemExit) as exit_status:
        parser.parse_args(arguments)

    assert exit_status.value.code == 2
    assert f"指令寫法不對（{told}" in said.getvalue()
    assert english_words(said.getvalue()) == set()

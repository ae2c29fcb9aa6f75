"""argparse in the shop's words: its own headings, help line and usage errors in Traditional Chinese,
whatever the user's locale, without touching the locale or the environment that child processes
inherit.

argparse builds its words with gettext at the moment it uses them, in the user's language when
a catalogue for it is installed (Python ships none, so in practice English). The parser here sets the
help line and the headings through argparse's own arguments, and says an error's message again in
Chinese: the message is matched against argparse's templates as gettext gives them, so whichever
language argparse spoke, the shop reads Chinese. A message no template matches is shown as it
came.
"""

import argparse
import gettext
import re
import sys

# argparse's own exit status for wrong usage, kept by ours.
USAGE_EXIT = 2
USAGE_PREFIX = "用法："
HELP_OPTION_HELP = "顯示這份說明後結束"
WRONG_USAGE = "{prog}：指令寫法不對（{message}）。加上 --help 可以看說明。\n"

# argparse's message ids, as it passes them to gettext, and ours; a placeholder %s or %r is {value}
# here, %(name)s or %(name)r is {name}.
HEADINGS = {
    "positional arguments": "參數",
    "options": "選項",
    "subcommands": "指令",
}
MESSAGES = {
    "argument %(argument_name)s: %(message)s": "參數 {argument_name}：{message}",
    "the following arguments are required: %s": "缺少必填的參數：{value}",
    "one of the arguments %s is required": "下列參數必須填一個：{value}",
    "unrecognized arguments: %s": "無法辨識的參數：{value}",
    "not allowed with argument %s": "不能和參數 {value} 一起使用",
    "ignored explicit argument %r": "這個選項不接受值（{value}）",
    "expected one argument": "後面要接一個值",
    "expected at most one argument": "後面最多接一個值",
    "expected at least one argument": "後面至少要接一個值",
    "expected %s argument": "後面要接 {value} 個值",
    "expected %s arguments": "後面要接 {value} 個值",
    "ambiguous option: %(option)s could match %(matches)s": "選項 {option} 不明確，可能是：{matches}",
    "unexpected option string: %s": "這裡不能用選項 {value}",
    "invalid %(type)s value: %(value)r": "{value} 不是正確的{type}",
    "invalid choice: %(value)r (choose from %(choices)s)": "沒有 {value} 這個選擇（可以用：{choices}）",
    "unknown parser %(parser_name)r (choices: %(choices)s)": "沒有 {parser_name} 這個指令（可以用：{choices}）",
}
# The types argparse names in "invalid %(type)s value", by the name of the function that converts.
TYPE_NAMES = {"int": "整數", "float": "數字"}

_PLACEHOLDER = re.compile(r"%(?:\((\w+)\))?[sr]")


class ShopHelpFormatter(argparse.HelpFormatter):
    def add_usage(self, usage, actions, groups, prefix=None):
        super().add_usage(usage, actions, groups, USAGE_PREFIX if prefix is None else prefix)


class ShopArgumentParser(argparse.ArgumentParser):
    """The parser of `dudizirivo` and, by argparse's default, of each of its subcommands."""

    def __init__(self, *, add_help: bool = True, **options):
        options.setdefault("formatter_class", ShopHelpFormatter)
        super().__init__(add_help=False, **options)
        if add_help:
            self.add_argument("-h", "--help", action="help", help=HELP_OPTION_HELP)

    def add_argument_group(self, title=None, description=None, **options):
        # argparse makes its two headings through this method, from gettext's words.
        headings = {gettext.gettext(english): chinese for english, chinese in HEADINGS.items()}
        return super().add_argument_group(headings.get(title, title), description, **options)

    def error(self, message: str):
        self.print_usage(sys.stderr)
        self.exit(USAGE_EXIT, WRONG_USAGE.format(prog=self.prog, message=in_shop_words(message)))


def in_shop_words(message: str) -> str:
    """argparse's error `message` in Chinese; a message it does not know is returned as it is."""
    for english, chinese in MESSAGES.items():
        found = _template_pattern(gettext.gettext(english)).fullmatch(message)
        if found:
            return chinese.format(**{name: _part(name, text) for name, text in found.groupdict().items()})
    return message


def _part(name: str, text: str) -> str:
    if name == "message":
        return in_shop_words(text)
    if name == "type":
        return TYPE_NAMES.get(text, text)
    return text


def _template_pattern(template: str) -> re.Pattern:
    pieces, end = [], 0
    for placeholder in _PLACEHOLDER.finditer(template):
        pieces += [re.escape(template[end : placeholder.start()]), f"(?P<{placeholder.group(1) or 'value'}>.+?)"]
        end = placeholder.end()
    pieces.append(re.escape(template[end:]))
    return re.compile("".join(pieces), re.DOTALL)

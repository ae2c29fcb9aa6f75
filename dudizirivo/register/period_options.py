"""The period options of `receipts export` and `receipts summary`: --month, --from with --until, or
--year (and, for the summary, --day), exactly one of them; any other mix is wrong usage (exit 2),
said in the shop's words."""

import argparse
import datetime

from .months import DAY_FORMS, MONTH_FORMS, YEAR_FORMS, parse_day, parse_month, parse_year
from .periods import Period

PERIOD_EXAMPLES = "--month 115-12、--from 115-10 --until 115-12、--year 115"
DAY_EXAMPLE = "、--day 115-12-13"
# Said inside the wrong-usage message's own parentheses, so without a full stop.
NO_PERIOD = "請指定期間，寫法擇一，例如 {examples}"
MIXED_PERIODS = "期間只能用一種寫法，例如 {examples} 擇一"
FROM_WITHOUT_UNTIL = "--from 和 --until 要一起使用，例如 --from 115-10 --until 115-12"


def add_period_options(parser, *, day: bool = False) -> None:
    parser.add_argument("--month", type=_read(parse_month), metavar="月份", help=f"一個月：{MONTH_FORMS}")
    parser.add_argument(
        "--from", dest="from_month", type=_read(parse_month), metavar="月份", help="從這個月份起，和 --until 一起使用"
    )
    parser.add_argument(
        "--until", dest="until_month", type=_read(parse_month), metavar="月份", help="到這個月份為止（含這個月）"
    )
    parser.add_argument("--year", type=_read(parse_year), metavar="年份", help=f"一整年：{YEAR_FORMS}")
    if day:
        parser.add_argument("--day", type=_read(parse_day), metavar="日期", help=f"一天：{DAY_FORMS}")
    parser.set_defaults(period_parser=parser, day=None, takes_day=day)


def chosen_period(arguments) -> Period | datetime.date:
    """The period the options name, or the day; a wrong mix ends the command as wrong usage."""
    try:
        return _period(arguments)
    except ValueError as error:
        arguments.period_parser.error(str(error))


def _period(arguments) -> Period | datetime.date:
    start, end = arguments.from_month, arguments.until_month
    given = [form for form in (arguments.month, start or end, arguments.year, arguments.day) if form is not None]
    if len(given) != 1:
        examples = PERIOD_EXAMPLES + (DAY_EXAMPLE if arguments.takes_day else "")
        raise ValueError((MIXED_PERIODS if given else NO_PERIOD).format(examples=examples))
    if arguments.day is not None:
        return arguments.day
    if arguments.month is not None:
        return Period.of_month(arguments.month)
    if arguments.year is not None:
        return Period.of_year(arguments.year)
    if start is None or end is None:
        raise ValueError(FROM_WITHOUT_UNTIL)
    return Period(start, end)


def _read(parse):
    """`parse` as an argparse type: its ValueError, already in the shop's words, is the message."""

    def read(text: str):
        try:
            return parse(text)
        except ValueError as error:
            raise argparse.ArgumentTypeError(str(error)) from error

    read.__name__ = parse.__name__
    return read

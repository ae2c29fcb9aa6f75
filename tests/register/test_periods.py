"""Periods as the shop writes them: a month, --from/--until, a year or a day, ROC or Gregorian; how
titles and file names show them; and every other mix refused as wrong usage in the shop's words."""

import datetime

import pytest

from dudizirivo.register.months import Month, parse_day, parse_year
from dudizirivo.register.periods import Period

from .command_line_run import run_receipts


@pytest.mark.parametrize("text, year", [("115", 2026), ("2026", 2026), (" 1 ", 1912), ("１１５", 2026)])
def test_roc_and_gregorian_years_mean_the_same(text, year):
    assert parse_year(text) == year


@pytest.mark.parametrize(
    "text, day",
    [
        ("115-12-13", datetime.date(2026, 12, 13)),
        ("2026-12-13", datetime.date(2026, 12, 13)),
        ("1-1-1", datetime.date(1912, 1, 1)),
    ],
)
def test_roc_and_gregorian_days_mean_the_same(text, day):
    assert parse_day(text) == day


@pytest.mark.parametrize("parse, text", [(parse_year, "0"), (parse_year, "1911"), (parse_year, "11500"),
                                         (parse_year, "115-12"), (parse_day, "115-02-30"), (parse_day, "0-12-13"),
                                         (parse_day, "115-12"), (parse_day, "2026/12/13")])  # fmt: skip
def test_a_year_or_day_that_is_none_is_refused_naming_the_forms(parse, text):
    with pytest.raises(ValueError, match="例如 115"):
        parse(text)


@pytest.mark.parametrize(
    "period, text",
    [
        (Period.of_month(Month(2026, 12)), "115年12月"),
        (Period(Month(2026, 10), Month(2026, 12)), "115年10月至12月"),
        (Period(Month(2025, 11), Month(2026, 2)), "114年11月至115年02月"),
        (Period.of_year(2026), "115年"),
        (Period(Month(2025, 1), Month(2026, 12)), "114年至115年"),
    ],
)
def test_a_period_reads_as_titles_and_file_names_show_it(period, text):
    assert period.text == text


def test_a_period_runs_from_the_first_day_of_its_first_month_to_the_last_of_its_last():
    period = Period(Month(2024, 1), Month(2024, 2))

    assert (period.first_day, period.last_day) == (datetime.date(2024, 1, 1), datetime.date(2024, 2, 29))
    assert Period.of_month(Month(2026, 12)).last_day == datetime.date(2026, 12, 31)


@pytest.mark.parametrize(
    "arguments, told",
    [
        (["export", "--to", "x.csv"], "請指定期間"),
        (["export", "--month", "115-12", "--year", "115", "--to", "x.csv"], "只能用一種寫法"),
        (["summary", "--month", "115-12", "--day", "115-12-13"], "--day 115-12-13"),
        (["summary", "--from", "115-10"], "--from 和 --until 要一起使用"),
        (["summary", "--until", "115-10"], "--from 和 --until 要一起使用"),
        (["summary", "--from", "115-12", "--until", "2026-10"], "115-12 在結束的月份 115-10 之後"),
        (["summary", "--year", "民國115"], "年份「民國115」看不懂"),
        (["summary", "--day", "115-13-01"], "日期「115-13-01」看不懂"),
        (["summary"], "請指定期間"),
    ],
)
def test_anything_but_one_period_is_wrong_usage_said_in_the_shops_words(folders, arguments, told):
    wrong = run_receipts(folders, *arguments)

    assert (wrong.returncode, wrong.stdout) == (2, "")
    assert "指令寫法不對" in wrong.stderr and told in wrong.stderr and "Traceback" not in wrong.stderr
    assert not folders.receipt_store.exists(), "told before the register is opened"

"""The periodic refresh: total line, busy animation, picked date, and how it stops."""

import datetime

import pytest

from tests.support.display import needs_display
from tests.support.main_window import REFRESH_PERIOD_MS, run_scenario

pytestmark = needs_display

# Rows typed from the top (name, quantity, unit price) -> total line after one run.
TOTAL_CASES = {
    "empty table": ([], "總額0元"),
    "two rows": ([("", "2", "500"), ("", "3", "100")], "總額1300元"),
    "exactly the limit": ([("", "999", "1001")], "總額999999元"),
    "one above the limit": ([("", "1000", "1000")], "金額超過上限"),
    "negative": ([("", "-1", "500")], "總額-500元"),
    "letters with a price": ([("", "2", "500"), ("", "abc", "5")], "金額輸入錯誤"),
    "fraction with a price": ([("", "1.5", "5")], "金額輸入錯誤"),
    "letters without a price are skipped": ([("", "2", "500"), ("茶", "abc", "")], "總額1000元"),
    "quantity without a price adds nothing": ([("茶", "4", "")], "總額0元"),
    "full-width digits": ([("", "３", "１０")], "總額30元"),
}


def _totals(window, tables):
    shown = []
    for rows in tables:
        window.fill(rows)
        window.tick()
        shown.append(window.total())
    return shown, window.refresh_delays


@pytest.fixture(scope="module")
def totals():
    return run_scenario(_totals, [rows for rows, _ in TOTAL_CASES.values()]).result


@pytest.mark.parametrize("case", TOTAL_CASES)
def test_total_line(case, totals):
    shown, _ = totals
    assert shown[list(TOTAL_CASES).index(case)] == TOTAL_CASES[case][1]


def test_each_run_schedules_the_next_one_period_later(totals):
    _, delays = totals
    assert delays == [REFRESH_PERIOD_MS] * (1 + len(TOTAL_CASES)), "armed once by the window, then by every run"


BUSY_RUNS = [True, True, True, True, False, False, True]
BUTTON_TEXTS = ["輸出中.", "輸出中..", "輸出中...", "輸出中.", "輸出單據", "輸出單據", "輸出中."]


def _progress(window):
    shown = []
    for busy in BUSY_RUNS:
        window.set_busy(busy)
        window.tick()
        shown.append(window.button_text())
    return shown


def test_output_button_cycles_while_the_worker_is_busy_and_resets_after():
    assert run_scenario(_progress).result == BUTTON_TEXTS


def _busy_cleared_while_read(window):
    window.set_busy(True)
    window.tick()
    # Cleared as the refresh looks: a second look would see it set again by the next job.
    window.busy_reads(False, True)
    window.tick()
    return window.button_text()


def test_one_look_at_the_busy_event_decides_the_button_text():
    assert run_scenario(_busy_cleared_while_read).result == "輸出單據"


def _today_key():
    today = datetime.date.today()
    return f"{today.year}-{today.month}-{today.day}"


def _carry_a_picked_day(window):
    calendar = window.open_date_picker()
    today = datetime.date.today()
    picked = next(key for key in calendar.data["日曆按鈕"] if key != f"{today.year}-{today.month}-{today.day}")
    window.press(calendar.data["日曆按鈕"][picked])
    window.press()
    window.tick()
    window.press()
    return today, picked


def test_a_picked_day_reaches_the_jobs_within_one_run():
    outcome = run_scenario(_carry_a_picked_day)
    today, picked = outcome.result
    dates = [f"{job['年']}-{job['月']}-{job['日']}" for job in outcome.jobs]
    assert dates == [f"{today.year}-{today.month}-{today.day}", picked]


def _ticks_before_and_after_a_pick(window):
    calendar = window.open_date_picker()
    before = [window.tick() for _ in range(3)], dict(window.receipt_options())
    log_before_pick = window.error_log()
    picked = next(key for key in calendar.data["日曆按鈕"] if key != _today_key())
    window.press(calendar.data["日曆按鈕"][picked])
    window.tick()
    options = window.receipt_options()
    return before, log_before_pick, picked, f"{options['年']}-{options['月']}-{options['日']}", window.error_log()


def test_runs_before_a_day_is_picked_raise_nothing_and_keep_the_date():
    (rearmed, options), log_before_pick, picked, carried, log = run_scenario(_ticks_before_and_after_a_pick).result
    assert rearmed == [True] * 3
    assert f"{options['年']}-{options['月']}-{options['日']}" == _today_key()
    assert log_before_pick == log == ""
    assert carried == picked


def _table_fails_at_every_run(window):
    def broken_get():
        raise RuntimeError("the table cannot be read")

    window.entry_table().get = broken_get
    window.fill([("", "2", "500")])
    runs = [(window.tick(), window.total()) for _ in range(4)]
    return runs, window.error_log()


def test_an_error_in_the_refresh_is_logged_once_while_the_runs_go_on():
    runs, log = run_scenario(_table_fails_at_every_run).result
    assert runs == [(True, "金額輸入錯誤")] * 4
    assert log.count('error in the refresh step "read the item table"') == 1
    assert "RuntimeError: the table cannot be read" in log, "with its traceback"


# Digits of a refund total: past about 1800 of them the total text is wider than X draws (32767
# px); 4300 is the most a number may have.
LONG_NEGATIVE_TOTALS = [40, 2000, 4300]


def _long_negative_totals(window, digit_counts):
    def output_button_place():
        window.app.update()
        return window.output_button.winfo_rootx(), window.output_button.winfo_rooty()

    place = output_button_place()
    seen = []
    for digits in digit_counts:
        window.fill([("退款", "-1", "9" * digits)])
        window.tick()
        seen.append((window.total() == f"總額-{'9' * digits}元", output_button_place() == place))
    return seen


def test_a_long_negative_total_is_shown_in_full_and_leaves_the_window_as_it_was():
    # The text goes to the label whole; the label keeps its place instead of widening the window.
    seen = run_scenario(_long_negative_totals, LONG_NEGATIVE_TOTALS).result
    assert seen == [(True, True)] * len(LONG_NEGATIVE_TOTALS)


def _line_totals_fail(window):
    def broken_write(texts):
        raise RuntimeError("line totals broke")

    window.fill([("", "2", "500")])
    rearmed_before = window.tick()
    window.entry_table().show_in_read_only_columns = broken_write
    window.fill([("", "3", "500")])
    rearmed_after = window.tick()
    return rearmed_before, rearmed_after, window.total(), window.error_log()


def test_failing_line_totals_are_logged_and_end_the_refresh():
    rearmed_before, rearmed_after, total, log = run_scenario(_line_totals_fail).result
    assert (rearmed_before, rearmed_after) == (True, False)
    assert total == "總額1500元", "the sections before the line totals still ran"
    assert "RuntimeError: line totals broke" in log


def _table_reads_in_one_run(window):
    table = window.entry_table()
    reads = []
    for name in ("get", "column_texts"):
        real = getattr(table, name)

        def counted(*args, real=real, name=name):
            reads.append(name)
            return real(*args)

        setattr(table, name, counted)
    window.fill([("茶", "2", "35")])
    window.tick()
    reads_in_run = list(reads)
    return reads_in_run, window.total(), table.get()[3][0]


def test_one_run_reads_the_item_table_once_for_the_total_and_the_line_totals():
    reads, total, line_total = run_scenario(_table_reads_in_one_run).result
    assert (reads, total, line_total) == (["get"], "總額70元", "70 元")

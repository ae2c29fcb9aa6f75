"""The lines under the list of the 收據簿 window: 日結 adds up today's issued receipts, the month line
the month shown (this month while 全部 is chosen), and a third line what the list holds when that is
not the month: every month, or what a search found. Void, pending and failed receipts are no sales."""

import datetime

from dudizirivo.register.months import Month
from tests.support.display import needs_display

from .receipt_book import play
from .register import Sale, make_register, make_register_of_two_days

pytestmark = needs_display

NOT_COUNTED = "（已作廢、處理中與未能產生的不計）"


def _lines(window):
    return window.totals.lines


def _as_chosen(screen, this_month, last_month):
    seen = [screen.ask(_lines)]
    for month in (last_month, this_month):
        screen.choose_month(month)
        seen.append(screen.wait_for(lambda window, before=seen[-1]: (now := _lines(window)) != before and now))
    screen.click(lambda window: window.filters.search)
    screen.type("今日")
    screen.key("Return")
    seen.append(screen.wait_for(lambda window, before=seen[-1]: (now := _lines(window)) != before and now))
    return seen


def test_today_the_month_shown_and_what_is_listed_are_each_added_up_and_said_which(tmp_path):
    today = datetime.date.today()
    # A day of the same month, whatever today is.
    other_day = today - datetime.timedelta(days=1) if today.day > 1 else today + datetime.timedelta(days=1)
    folders = make_register_of_two_days(tmp_path, today, other_day)
    last_month = Month(today.year, today.month).first_day() - datetime.timedelta(days=1)
    make_register(tmp_path, (Sale(last_month, "上個月", "", 1, 500),))
    this_month, previous = Month(today.year, today.month).text(), Month(last_month.year, last_month.month).text()

    seen = play(folders.data, _as_chosen, this_month, previous)

    day = "日結：今日 2 張 · 金額 1,350 元"
    month = f"{this_month}：開立 3 張 · 合計 1,710 元"
    assert seen == [
        (day, f"本月（{this_month}）：開立 3 張 · 合計 1,710 元", f"全部月份：開立 4 張 · 合計 2,210 元{NOT_COUNTED}"),
        (day, f"{previous}：開立 1 張 · 合計 500 元", NOT_COUNTED),
        (day, month, NOT_COUNTED),
        (day, month, f"符合搜尋的收據：開立 2 張 · 合計 1,350 元{NOT_COUNTED}"),
    ]

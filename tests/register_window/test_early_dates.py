"""A job dated before the ROC calendar (a mistyped year; the register keeps every job as it came)
does not keep the 收據簿 window from opening, and is listed and chosen by the calendar's name for
its year."""

import datetime

from dudizirivo.register.journal import Journal
from dudizirivo.register.store import ReceiptStore
from tests.support.display import needs_display

from .receipt_book import play
from .register import SALES, Sale, job_of, make_register

pytestmark = needs_display

EARLY = Sale(datetime.date(1911, 12, 31), "古早商行", "", 1, 50)


def _look(screen):
    screen.choose_month("民前1年12月")
    return screen.rows(), screen.ask(lambda window: window.filters.month_menu.values)


def test_a_job_dated_before_1912_is_listed_as_such_and_the_window_opens(tmp_path):
    folders = make_register(tmp_path, SALES[:1])
    with ReceiptStore(folders.receipt_store) as store:
        Journal(store).add(job_of(EARLY, tmp_path / "receipts"))

    rows, months = play(folders.data, _look)

    assert [values for values, _tags in rows] == [("（尚無號碼）", "民前1/12/31", "古早商行", "", "50", "處理中")]
    assert list(months) == ["全部", "115年11月", "民前1年12月"]

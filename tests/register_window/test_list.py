"""The list of the 收據簿 window on a real register: what it shows, search, months, scrolling."""

import subprocess
import sys

import pytest

from bench.make_big_register import fill as fill_register
from dudizirivo.register.journal import Journal
from dudizirivo.register.store import ReceiptStore
from tests.support.display import needs_display

from .receipt_book import play
from .register import FAILED_NUMBER, NEWEST_FIRST, VOIDED, make_register, make_register_of_every_status

pytestmark = needs_display


def _numbers(rows):
    return [values[0] for values, _tags in rows]


def _look(screen):
    return screen.rows(), screen.ask(lambda window: window.count.cget("text"))


def test_the_receipts_newest_first_with_their_details(register):
    rows, count = play(register.data, _look)

    assert _numbers(rows) == NEWEST_FIRST
    assert rows[0][0] == ("115-000004", "115/12/13", "林記商行", "12345675", "300", "已開立")
    assert rows[2][0][4] == "1,050"
    assert count == "共 4 筆"


def test_a_void_receipt_is_greyed(register):
    with ReceiptStore(register.receipt_store) as store:
        journal = Journal(store)
        journal.begin_void("115-000003", "客人退貨")
        journal.void("115-000003")

    rows = play(register.data, _look)[0]

    assert rows[1] == (("115-000003", "115/12/05", "陳美麗", "", "190", "已作廢"), ("void",))
    assert all(tags == () for _values, tags in rows[:1] + rows[2:])


def _another_program_adds_a_job(screen, data_folder):
    before = screen.rows()
    # As the host does when the receipt window hands it a job: another connection, another process.
    subprocess.run(
        [sys.executable, "-c", ADD_JOB, str(data_folder / "receipts.db"), str(data_folder.parent / "receipts")],
        check=True,
    )
    screen.wait_for(lambda window: len(window.list.tree.get_children()) == len(before) + 1)
    return screen.rows()


ADD_JOB = """
import sys
from pathlib import Path
from dudizirivo.register.journal import Journal
from dudizirivo.register.store import ReceiptStore
from tests.register_window.register import SALES, job_of
with ReceiptStore(Path(sys.argv[1])) as store:
    Journal(store).add(job_of(SALES[-1], Path(sys.argv[2])))
"""


def test_a_job_recorded_by_another_program_appears_while_the_window_is_open(register):
    rows = play(register.data, _another_program_adds_a_job, register.data)

    assert rows[0][0] == ("（尚無號碼）", "115/12/13", "林記商行", "12345675", "300", "處理中")
    assert _numbers(rows[1:]) == NEWEST_FIRST


def _search(screen, text):
    screen.click(lambda window: window.filters.search)
    screen.type(text)
    screen.wait_for(lambda window: window.filters.search.get() == text)
    # The search runs once typing pauses.
    screen.wait_for(lambda window: window.filters.search_for == text and len(window.list.tree.get_children()) != 4)
    return screen.rows(), screen.ask(lambda window: window.count.cget("text")), _totals(screen)


@pytest.mark.parametrize(
    "text, found, total",
    [
        ("大同", ["115-000002"], 1050),  # part of a buyer
        ("0459", ["115-000001"], 360),  # part of a tax number
        ("000003", ["115-000003"], 190),  # part of a receipt number
        ("影印", ["115-000002"], 1050),  # part of an item's name
        ("紅茶", ["115-000004", "115-000001"], 660),
        ("沒有這家", [], 0),
    ],
)
def test_search_narrows_the_list_and_its_total_by_number_buyer_tax_number_or_item(register, text, found, total):
    rows, count, totals = play(register.data, _search, text)

    assert _numbers(rows) == found
    assert count == (f"找到 {len(found)} 筆" if found else "找不到符合的收據。")
    assert totals[2] == f"符合搜尋的收據：開立 {len(found)} 張 · 合計 {total:,} 元（已作廢、處理中與未能產生的不計）"


def _search_again_after_ctrl_a(screen):
    _search(screen, "大同")
    screen.key("ctrl+a")
    screen.type("紅茶")
    # Typed over the selection, the field holds the new search alone, and the list shows its finds.
    screen.wait_for(lambda window: window.filters.search.get() == "紅茶" and len(window.list.tree.get_children()) == 2)
    return screen.rows()


def test_ctrl_a_in_the_search_selects_its_text_so_the_next_search_replaces_it(register):
    rows = play(register.data, _search_again_after_ctrl_a)

    assert _numbers(rows) == ["115-000004", "115-000001"]


def _totals(screen):
    return screen.ask(lambda window: window.totals.lines)


def _look_at_every_status(screen):
    return screen.rows(), screen.ask(lambda window: window.count.cget("text")), _totals(screen)


def test_every_status_is_listed_and_counted_and_only_the_issued_ones_are_totalled(tmp_path):
    folders = make_register_of_every_status(tmp_path)

    rows, count, totals = play(folders.data, _look_at_every_status)

    by_buyer = {values[2]: (values[0], values[5], tags) for values, tags in rows}
    assert by_buyer == {
        "吳家小吃店": (FAILED_NUMBER, "未能產生", ("failed",)),
        "張家": ("（尚無號碼）", "處理中", ()),
        "周記": ("（尚無號碼）", "未能產生", ("failed",)),
        "林記商行": ("115-000004", "已開立", ()),
        "陳美麗": (VOIDED, "已作廢", ("void",)),
        "大同股份有限公司": ("115-000002", "已開立", ()),
        "王小明企業社": ("115-000001", "已開立", ()),
    }
    # 共 N 筆 counts what is listed, whatever its status; the total counts the sales alone.
    assert count == f"共 {len(rows)} 筆"
    assert totals[2] == "全部月份：開立 3 張 · 合計 1,710 元（已作廢、處理中與未能產生的不計）"


def _choose_month(screen, shown):
    screen.choose_month(shown)
    return screen.ask(lambda window: window.filters.month_menu.values), screen.rows(), _totals(screen)


def test_the_month_choice_offers_each_month_and_narrows_the_list_and_its_total(register):
    offered, rows, totals = play(register.data, _choose_month, "115年12月")

    assert list(offered) == ["全部", "115年12月", "115年11月"]
    assert _numbers(rows) == NEWEST_FIRST[:3]
    # The month listed whole is added up once, by the month's line.
    assert totals[1:] == ("115年12月：開立 3 張 · 合計 1,540 元", "（已作廢、處理中與未能產生的不計）")


MANY = 250


def _scroll(screen):
    visible = len(screen.rows())
    screen.click_row(0)
    screen.wheel_down(4)
    screen.key("Next")
    after_wheel_and_page = _numbers(screen.rows())
    screen.key("End")
    at_end = _numbers(screen.rows())
    screen.key("Home")
    at_start = _numbers(screen.rows())
    return visible, after_wheel_and_page, at_end, at_start


def test_scrolling_refills_a_fixed_set_of_rows(tmp_path):
    (tmp_path / "data").mkdir()
    fill_register(tmp_path / "data", MANY, per_month=50, seed=1)

    visible, after_wheel_and_page, at_end, at_start = play(tmp_path / "data", _scroll)

    assert 5 < visible < MANY
    with ReceiptStore(tmp_path / "data" / "receipts.db") as store:

        def shown_from(offset):
            return [receipt.number for receipt in store.list_receipts(limit=visible, offset=offset)]

        # Four wheel notches of three rows, then a page of the rows on screen.
        assert after_wheel_and_page == shown_from(4 * 3 + visible)
        assert at_end == shown_from(MANY - visible)
        assert at_start == shown_from(0)


def _look_at_damage(screen):
    return screen.message(), screen.ask(lambda window: window.commands.buttons["開啟"].cget("state"))


def test_a_damaged_register_is_said_in_the_window_and_left_alone(tmp_path):
    folders = make_register(tmp_path)
    damaged = b"this is not a database" * 100
    folders.receipt_store.write_bytes(damaged)

    message, open_state = play(folders.data, _look_at_damage)

    assert "已損壞" in message and str(folders.receipt_store) in message
    assert open_state == "disabled"
    assert folders.receipt_store.read_bytes() == damaged

"""The output button: which item rows a receipt job carries, which rows stop the press with a warning,
the job's keys, the hand-over."""

import datetime

import pytest

from dudizirivo.receipts.receipt_contract import CHANNEL_RECEIPT
from tests.support.display import needs_display
from tests.support.main_window import Setup, expected_output_folder, run_scenario

pytestmark = needs_display

JOB_KEYS = [
    "版本", "買受人", "買受人統一編號", "品名", "數量", "單件價格", "存檔路徑",
    "顯示免用統一發票章", "顯示負責人章", "顯示日期", "年", "月", "日",
]  # fmt: skip
HUGE = "1" + "0" * 40

# One row typed at the top of the table -> (品名, 數量, 單件價格) of the job, None for no item.
KEPT_ROWS = {
    "all three": (("茶", "2", "35"), ("茶", 2, 35)),
    "name only": (("茶", "", ""), ("茶", 0, 0)),
    "name and quantity": (("茶", "2", ""), ("茶", 2, 0)),
    "name and price": (("茶", "", "35"), ("茶", 0, 35)),
    "numbers without a name": (("", "2", "35"), ("", 2, 35)),
    "nothing": (("", "", ""), None),
    "name of blanks is a name": (("  ", "", ""), ("  ", 0, 0)),
    "name kept untrimmed": ((" 茶 ", "1", "1"), (" 茶 ", 1, 1)),
    "blanks around numbers": (("茶", " 3 ", "\t35\n"), ("茶", 3, 35)),
    "full-width digits": (("茶", "３", "１２０"), ("茶", 3, 120)),
    "negative and zero": (("退款", "-2", "0"), ("退款", -2, 0)),
    "underscore between digits": (("茶", "1_000", "5"), ("茶", 1000, 5)),
    "numbers of any size": (("茶", HUGE, "9" * 30), ("茶", int(HUGE), int("9" * 30))),
}
# One row typed at the top of the table -> how the warning's line about it begins; no job.
REFUSED_ROWS = {
    "quantity only": (("", "2", ""), "第1列只填了商品數量，沒有商品名稱"),
    "price only": (("", "", "35"), "第1列只填了商品單價，沒有商品名稱"),
    "quantity of blanks": (("茶", "  ", "35"), "第1列的商品數量只有空白"),
    "quantity of blanks without a name": (("", "  ", "35"), "第1列的商品數量只有空白"),
    "fraction": (("茶", "3.5", "35"), "第1列的商品數量「3.5」不是整數"),
    "thousands comma": (("茶", "2", "1,250"), "第1列的商品單價「1,250」不是整數"),
    "letters": (("茶", "2", "abc"), "第1列的商品單價「abc」不是整數"),
}
WARNING_LEAD = "收據沒有輸出。請修正下列項目後，再按一次「輸出單據」："
KEPT_MIXED_ROWS = [
    ("茶", "2", "35"),
    ("", "", ""),
    ("咖啡", "", "60"),
    ("", "1", "10"),
    ("", "", ""),
    ("  ", "", ""),
    ("餅", "4", ""),
]
KEPT_MIXED_JOB = (["茶", "咖啡", "", "  ", "餅"], [2, 0, 1, 0, 4], [35, 60, 10, 0, 0])
# Every bad row of a table in one warning, top to bottom, numbered as the window counts rows.
REFUSED_MIXED_ROWS = [
    ("茶", "2", "35"),
    ("壞", "3.5", "35"),
    ("", "3", ""),
    ("咖啡", "", "60"),
    ("", "1.5", "x"),
    ("", "", ""),
    ("", "", "\u3000"),
]
REFUSED_MIXED_WARNING = "\n".join(
    [
        WARNING_LEAD,
        "第2列的商品數量「3.5」不是整數，請輸入整數（不能有小數點或千分位逗號）。",
        "第3列只填了商品數量，沒有商品名稱，無法印在收據上；請補上商品名稱或商品單價，或清空這一列。",
        "第5列的商品數量「1.5」不是整數，請輸入整數（不能有小數點或千分位逗號）。",
        "第5列的商品單價「x」不是整數，請輸入整數（不能有小數點或千分位逗號）。",
        "第7列的商品單價只有空白，請輸入整數，或把這一格清空。",
        "第7列只填了商品單價，沒有商品名稱，無法印在收據上；請補上商品名稱或商品數量，或清空這一列。",
    ]
)


def _press_for_each(window, tables):
    window.set_buyer("王小明", "12345678")
    for rows in tables:
        window.fill(rows)
        window.press()


def _press_results(host_log):
    """What each press gave, in order: ("job", job) or ("warning", (title, message))."""
    results = []
    for kind, name, operation, item in host_log:
        if (kind, name, operation) == ("queue", CHANNEL_RECEIPT, "put") and item is not None:
            results.append(("job", item))
        elif (kind, operation) == ("notice", "showwarning"):
            results.append(("warning", (name, item)))
    return results


@pytest.fixture(scope="module")
def row_results():
    cases = {**KEPT_ROWS, **REFUSED_ROWS}
    tables = [[row] for row, _ in cases.values()] + [KEPT_MIXED_ROWS]
    results = _press_results(run_scenario(_press_for_each, tables).host_log)
    assert len(results) == len(tables), "one job or one warning per press"
    return dict(zip([*cases, "mixed"], results))


def _item_lists(job):
    return job["品名"], job["數量"], job["單件價格"]


@pytest.mark.parametrize("case", KEPT_ROWS)
def test_a_row_the_table_keeps_reaches_the_job_as_typed(case, row_results):
    kind, job = row_results[case]
    assert kind == "job"
    expected = KEPT_ROWS[case][1]
    assert _item_lists(job) == (tuple([value] for value in expected) if expected else ([], [], []))
    assert all(type(number) is int for number in job["數量"] + job["單件價格"])


@pytest.mark.parametrize("case", REFUSED_ROWS)
def test_a_row_that_cannot_reach_the_receipt_stops_the_press_with_a_warning(case, row_results):
    kind, (title, message) = row_results[case]
    assert kind == "warning", "a press with a bad row queues nothing"
    assert title == "軟體提示"
    lead, line = message.split("\n")
    assert lead == WARNING_LEAD and line.startswith(REFUSED_ROWS[case][1]), message


def test_rows_keep_their_order_and_the_three_lists_stay_aligned(row_results):
    kind, job = row_results["mixed"]
    assert kind == "job"
    assert _item_lists(job) == KEPT_MIXED_JOB


def _press_bad_then_corrected(window):
    window.set_buyer("王小明", "12345678")
    window.fill(REFUSED_MIXED_ROWS)
    window.press()
    window.fill([("茶", "2", "35"), ("壞", "3", "35")])
    window.press()


def test_every_bad_row_is_named_in_one_warning_and_the_corrected_form_goes_out():
    outcome = run_scenario(_press_bad_then_corrected)
    assert outcome.warnings == [("軟體提示", REFUSED_MIXED_WARNING)]
    assert outcome.host_log[0][2] == "showwarning", "the bad press neither sets the busy event nor queues"
    assert [_item_lists(job) for job in outcome.jobs] == [(["茶", "壞"], [2, 3], [35, 35])]


class _UnreadableRow(list):
    """A column of the table whose second cell cannot be read, as when its widget is gone."""

    def __getitem__(self, index):
        if index == 1:
            raise RuntimeError("the field's widget is gone")
        return super().__getitem__(index)


def _press_with_an_unreadable_row(window):
    window.fill([("茶", "2", "35"), ("壞", "3.5", "35"), ("餅", "1.5", "9")])
    table = window.entry_table()
    read = table.get
    table.get = lambda: [_UnreadableRow(column) for column in read()]
    window.press()


def test_a_row_that_cannot_be_read_is_left_out_while_bad_rows_are_still_named():
    outcome = run_scenario(_press_with_an_unreadable_row)
    [(_, message)] = outcome.warnings
    assert message.split("\n")[1:] == ["第3列的商品數量「1.5」不是整數，請輸入整數（不能有小數點或千分位逗號）。"]
    assert outcome.jobs == []


def _press_fresh_window(window):
    window.set_buyer("王小明", "12345678")
    window.press()
    return datetime.date.today()


def test_a_job_from_a_fresh_window_has_the_thirteen_keys_in_order():
    outcome = run_scenario(_press_fresh_window)
    today = outcome.result
    (job,) = outcome.jobs
    assert list(job) == JOB_KEYS
    assert job == {
        "版本": "一般格式",
        "買受人": "王小明",
        "買受人統一編號": "12345678",
        "品名": [],
        "數量": [],
        "單件價格": [],
        "存檔路徑": expected_output_folder(outcome.home),
        "顯示免用統一發票章": False,
        "顯示負責人章": False,
        "顯示日期": True,
        "年": today.year,
        "月": today.month,
        "日": today.day,
    }
    assert "王小明" in outcome.printed, "the job is echoed before it is queued"


def test_the_busy_event_is_set_before_the_job_is_handed_over():
    # Set after the put, a worker that finished the job first would leave it set for good.
    outcome = run_scenario(_press_fresh_window)
    (job,) = outcome.jobs
    assert outcome.host_log[:2] == [("event", CHANNEL_RECEIPT, "set", None), ("queue", CHANNEL_RECEIPT, "put", job)]


# Menu text -> 版本 in the job (None: no such key).
TEMPLATE_CASES = {
    "一般格式": "一般格式",
    "貓咪格式": "貓咪格式",
    "新版貓咪格式": "貓咪格式",
    "一般格式與貓咪格式": "貓咪格式",
    "特別版": None,
}


def _press_with_templates(window, names):
    scanned = []
    for name in names:
        window.template_menu.set(name)
        listings = window.fonts.listings
        window.press()
        scanned.append(window.fonts.listings > listings)
    return scanned


def test_template_key_is_found_by_containment_cat_first():
    # With the font installed the check never settles, so every cat press must look for it.
    outcome = run_scenario(_press_with_templates, list(TEMPLATE_CASES), setup=Setup(font_files=("simhei.ttf",)))
    versions = [job.get("版本") for job in outcome.jobs]
    assert versions == list(TEMPLATE_CASES.values())
    assert outcome.result == [version == "貓咪格式" for version in TEMPLATE_CASES.values()], "font check runs"
    assert list(outcome.jobs[-1]) == JOB_KEYS[1:]


def _press_over_the_limit(window):
    window.fill([("機器", "1000", "1000")])
    window.tick()
    shown = window.total()
    window.press()
    return shown


def test_a_total_over_the_limit_does_not_stop_the_job():
    outcome = run_scenario(_press_over_the_limit)
    assert outcome.result == "金額超過上限"
    assert [_item_lists(job) for job in outcome.jobs] == [(["機器"], [1000], [1000])]


def test_stand_alone_run_echoes_the_job_and_queues_nothing():
    # The placeholders "X" have no queue or event: touching them would fail the press.
    outcome = run_scenario(_press_fresh_window, setup=Setup(stand_alone=True))
    assert "王小明" in outcome.printed and "12345678" in outcome.printed


def _press_and_refresh(window):
    window.set_buyer("王小明", "12345678")
    window.press()
    window.tick()
    window.tick()
    return window.button_text(), window.error_log()


def test_stand_alone_refresh_has_no_worker_to_show_and_logs_no_error():
    # Without a host there is no busy flag: the button keeps its text, and no error is logged for
    # what the placeholders cannot have.
    button, error_log = run_scenario(_press_and_refresh, setup=Setup(stand_alone=True)).result
    assert button == "輸出單據"
    assert error_log == ""


def _press_with_a_bad_row(window):
    window.fill([("茶", "3.5", "35")])
    window.press()


def test_stand_alone_run_warns_of_a_bad_row_and_echoes_nothing():
    outcome = run_scenario(_press_with_a_bad_row, setup=Setup(stand_alone=True))
    assert [message.split("\n")[1] for _, message in outcome.warnings] == [
        "第1列的商品數量「3.5」不是整數，請輸入整數（不能有小數點或千分位逗號）。"
    ]
    assert outcome.printed == ""

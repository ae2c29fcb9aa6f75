"""The output button: which item rows a receipt job carries, the job's keys, the hand-over."""

import datetime

import pytest

from tests.support.display import needs_display
from tests.support.main_window import Setup, expected_output_folder, run_scenario

pytestmark = needs_display

JOB_KEYS = [
    "版本", "買受人", "買受人統一編號", "品名", "數量", "單件價格", "存檔路徑",
    "顯示免用統一發票章", "顯示負責人章", "顯示日期", "年", "月", "日",
]  # fmt: skip
HUGE = "1" + "0" * 40

# One row typed at the top of the table -> (品名, 數量, 單件價格) of the job, None when left out.
ROW_CASES = {
    "all three": (("茶", "2", "35"), ("茶", 2, 35)),
    "name only": (("茶", "", ""), ("茶", 0, 0)),
    "name and quantity": (("茶", "2", ""), ("茶", 2, 0)),
    "name and price": (("茶", "", "35"), ("茶", 0, 35)),
    "numbers without a name": (("", "2", "35"), ("", 2, 35)),
    "quantity only": (("", "2", ""), None),
    "price only": (("", "", "35"), None),
    "nothing": (("", "", ""), None),
    "name of blanks is a name": (("  ", "", ""), ("  ", 0, 0)),
    "name kept untrimmed": ((" 茶 ", "1", "1"), (" 茶 ", 1, 1)),
    "quantity of blanks fails": (("茶", "  ", "35"), None),
    "quantity of blanks fails without a name": (("", "  ", "35"), None),
    "blanks around numbers": (("茶", " 3 ", "\t35\n"), ("茶", 3, 35)),
    "full-width digits": (("茶", "３", "１２０"), ("茶", 3, 120)),
    "negative and zero": (("退款", "-2", "0"), ("退款", -2, 0)),
    "underscore between digits": (("茶", "1_000", "5"), ("茶", 1000, 5)),
    "fraction drops the row": (("茶", "1.5", "35"), None),
    "letters drop the row": (("茶", "2", "abc"), None),
    "numbers of any size": (("茶", HUGE, "9" * 30), ("茶", int(HUGE), int("9" * 30))),
}
MIXED_ROWS = [
    ("茶", "2", "35"),
    ("壞", "1.5", "35"),
    ("", "3", ""),
    ("咖啡", "", "60"),
    ("", "1", "10"),
    ("  ", "abc", ""),
    ("餅", "4", ""),
]
MIXED_JOB = (["茶", "咖啡", "", "餅"], [2, 0, 1, 4], [35, 60, 10, 0])


def _press_for_each(window, tables):
    window.set_buyer("王小明", "12345678")
    for rows in tables:
        window.fill(rows)
        window.press()


@pytest.fixture(scope="module")
def row_jobs():
    tables = [[row] for row, _ in ROW_CASES.values()] + [MIXED_ROWS]
    jobs = run_scenario(_press_for_each, tables).jobs
    assert len(jobs) == len(tables)
    return dict(zip([*ROW_CASES, "mixed"], jobs))


def _item_lists(job):
    return job["品名"], job["數量"], job["單件價格"]


@pytest.mark.parametrize("case", ROW_CASES)
def test_a_row_reaches_the_job_as_typed_or_not_at_all(case, row_jobs):
    expected = ROW_CASES[case][1]
    assert _item_lists(row_jobs[case]) == (tuple([value] for value in expected) if expected else ([], [], []))
    assert all(type(number) is int for number in row_jobs[case]["數量"] + row_jobs[case]["單件價格"])


def test_rows_keep_their_order_and_the_three_lists_stay_aligned(row_jobs):
    assert _item_lists(row_jobs["mixed"]) == MIXED_JOB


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

"""The cat template's font check on the output button: one notice per run, never a lost job."""

import os

import pytest

from tests.support.display import needs_display
from tests.support.main_window import Setup, run_scenario

pytestmark = needs_display

NOTICE = ("軟體提示", "此模板的收據需要安裝simhei.ttf的字型才能正常使用。")
OTHER_FONTS = ("NotoSansCJK-Regular.ttc", "DejaVuSans.ttf")
# 標楷體.ttf as a Big5 system names it: not UTF-8, so Python lists it with lone surrogates.
BIG5_FONT = os.fsdecode("標楷體.ttf".encode("big5"))

# setup -> notices shown, jobs queued, whether each of two presses looked at the fonts, a printed line
CASES = {
    "missing font warns once": (Setup(font_files=OTHER_FONTS), [NOTICE], 2, [True, False], None),
    "SimHei.ttf is not simhei.ttf": (Setup(font_files=("SimHei.ttf",)), [NOTICE], 2, [True, False], None),
    "installed font is looked for again": (Setup(font_files=("simhei.ttf",)), [], 2, [True, True], None),
    "Big5-named font file": (Setup(font_files=(BIG5_FONT, *OTHER_FONTS)), [NOTICE], 2, [True, False], None),
    "installed font among Big5-named ones": (Setup(font_files=(BIG5_FONT, "simhei.ttf")), [], 2, [True, True], None),
    "unreadable font folder": (
        Setup(font_error="fonts folder unreadable"),
        [],
        2,
        [True, True],
        "檢查字型失敗 --> fonts folder unreadable",
    ),
    "notice that cannot be shown": (
        Setup(notice_error="no dialogs here"),
        [NOTICE, NOTICE],
        2,
        [True, True],
        "檢查字型失敗 --> no dialogs here",
    ),
    "busy worker": (Setup(busy=True), [NOTICE], 0, [True, False], None),
}


def _press_cat_twice(window):
    window.template_menu.set("貓咪格式")
    looked = []
    for _ in range(2):
        listings = window.fonts.listings
        window.press()
        looked.append(window.fonts.listings > listings)
    return looked


@pytest.mark.parametrize("case", CASES)
def test_font_check(case):
    setup, notices, job_count, looked, printed_line = CASES[case]
    outcome = run_scenario(_press_cat_twice, setup=setup)
    assert outcome.notices == notices
    assert len(outcome.jobs) == job_count
    assert all(job["版本"] == "貓咪格式" for job in outcome.jobs)
    assert outcome.result == looked
    if notices and job_count:
        assert outcome.host_log[0][0] == "notice", "the notice comes before the job is queued"
    if printed_line is not None:
        assert outcome.printed.splitlines().count(printed_line) == 2
    if setup.busy:
        assert outcome.printed == "", "a busy press echoes nothing"


# change to the options record -> the line the press prints
FLAG_CASES = {
    "flag missing": (lambda options: options.pop("check_simhei.ttf"), "檢查字型失敗 --> 'check_simhei.ttf'"),
    "flag not a bool": (
        lambda options: options.update({"check_simhei.ttf": "yes"}),
        "檢查字型失敗 --> receipt option \"check_simhei.ttf\" must be bool, found str: 'yes'",
    ),
}


def _press_cat_with_broken_flag(window, case):
    FLAG_CASES[case][0](window.receipt_options())
    window.template_menu.set("貓咪格式")
    window.press()


@pytest.mark.parametrize("case", FLAG_CASES)
def test_a_broken_font_warning_flag_is_reported_and_the_press_goes_on(case):
    outcome = run_scenario(_press_cat_with_broken_flag, case, setup=Setup(font_files=OTHER_FONTS))
    assert outcome.printed.splitlines()[0] == FLAG_CASES[case][1]
    assert [job["版本"] for job in outcome.jobs] == ["貓咪格式"]
    assert outcome.notices == []


def _press_cat_with_a_bad_row_then_corrected(window):
    window.template_menu.set("貓咪格式")
    window.fill([("茶", "3.5", "35")])
    window.press()
    window.fill([("茶", "3", "35")])
    window.press()


def test_the_font_notice_comes_before_the_bad_row_warning_and_only_once():
    outcome = run_scenario(_press_cat_with_a_bad_row_then_corrected, setup=Setup(font_files=OTHER_FONTS))
    boxes = [(box, (title, message)) for kind, title, box, message in outcome.host_log if kind == "notice"]
    assert [box for box, _ in boxes] == ["showinfo", "showwarning"]
    assert boxes[0][1] == NOTICE
    assert [job["品名"] for job in outcome.jobs] == [["茶"]], "the corrected form goes out"

"""The 店家資料 window driven with real keys under X: what is typed reaches seller.toml (comments
kept, the number as ASCII digits), a wrong number shows its message and is not saved, and the
sample receipt follows the typing."""

import tomllib

import pytest

from dudizirivo.receipts.seller_profile import NEW_PROFILE
from tests.support.display import needs_display
from tests.support.window_driver import LOST_TYPING_S, QUESTION_BOX

from .shop_details import drive, status_text

pytestmark = needs_display

TYPING_ATTEMPTS = 3


def _wait_for_redraw(driver, drawn_before):
    driver.wait_for(lambda window: window.preview.drawn, lambda drawn: drawn > drawn_before, "preview not redrawn")


def _held(field):
    return lambda window: window.entries[field].get()


def _type(driver, field, text):
    """Types `text` into `field`, which has the focus. xdotool can lose or swap a character beyond
    the keyboard map on a busy machine (see xdotool.SLOW_TYPING_DELAY_MS): a field that does not
    show the text then has it typed again; the window itself is not what goes wrong there."""
    before = driver.ask(_held(field))
    for _ in range(TYPING_ATTEMPTS):
        driver.type(text)
        try:
            driver.wait_for(_held(field), lambda value: value == before + text, "typed text", LOST_TYPING_S)
            return
        except AssertionError:
            arrived = len(driver.ask(_held(field))) - len(before)
            if arrived:
                driver.key(*["BackSpace"] * arrived)
    raise AssertionError(f"{text!r} never reached the field {field}")


def _type_the_shop(driver):
    driver.point_into_window()
    first_png = driver.ask(lambda window: window.preview.image.tobytes())
    drawn = driver.ask(lambda window: window.preview.drawn)
    focused_first = driver.ask(lambda window: str(window.app.focus_get()))
    typed = ["小貓咖啡館", "臺北市大安區復興南路一段100號", "02-2700-1234", "１２３４５"]
    for field, text in zip(["name", "address", "phone", "tax_id"], typed):
        _type(driver, field, text)
        driver.key("Tab")
    _wait_for_redraw(driver, drawn)
    wrong_hint = driver.ask(lambda window: window.hints["tax_id"].cget("text"))
    driver.key("ctrl+s")
    refused = status_text(driver)
    # The refusal put the cursor back into the number's field.
    driver.key(*["BackSpace"] * 5)
    _type(driver, "tax_id", "０４５９５２５７")
    driver.key("Tab")
    _type(driver, "owner", "王大明")
    drawn = driver.ask(lambda window: window.preview.drawn)
    _wait_for_redraw(driver, drawn)
    right_hint = driver.ask(lambda window: window.hints["tax_id"].cget("text"))
    driver.key("ctrl+s")
    saved = status_text(driver)
    last_png = driver.ask(lambda window: window.preview.image.tobytes())
    return {
        "focused_first": focused_first,
        "name_entry": driver.ask(lambda window: str(window.entries["name"]._entry)),
        "wrong_hint": wrong_hint,
        "refused": refused,
        "right_hint": right_hint,
        "saved": saved,
        "preview_changed": first_png != last_png,
    }


def test_typed_details_reach_the_profile_and_a_wrong_number_is_refused(tmp_path):
    profile = tmp_path / "seller.toml"
    profile.write_text(NEW_PROFILE, encoding="utf-8")
    seen = drive(profile, _type_the_shop)

    assert seen["focused_first"] == seen["name_entry"]
    assert "5 碼" in seen["wrong_hint"] and "有誤" in seen["refused"]
    assert "統一編號" in seen["right_hint"] and "正確" in seen["right_hint"]
    assert "已儲存" in seen["saved"]
    assert seen["preview_changed"]
    text = profile.read_text(encoding="utf-8")
    assert "# 店名 (shop name)" in text, "the file's comments are kept"
    assert tomllib.loads(text) == {
        "name": "小貓咖啡館",
        "address": "臺北市大安區復興南路一段100號",
        "phone": "02-2700-1234",
        "tax_id": "04595257",
        "owner": "王大明",
        "exempt_stamp_image": "",
        "owner_stamp_image": "",
        "after_writing": "none",
    }


def _save_with_an_unusable_stamp(driver):
    shown = driver.ask(lambda window: window.stamps["exempt_stamp_image"].thumbnail.cget("text"))
    driver.point_into_window()
    driver.key("ctrl+s")
    return shown, status_text(driver)


def test_an_unreadable_stamp_image_is_named_in_its_preview_and_not_saved(tmp_path):
    not_png = tmp_path / "stamp.png"
    not_png.write_text("not an image")
    profile = tmp_path / "seller.toml"
    profile.write_text(f'name = "小貓咖啡館"\nexempt_stamp_image = "{not_png.name}"\n', encoding="utf-8")
    shown, status = drive(profile, _save_with_an_unusable_stamp)
    assert not_png.name in shown and "PNG" in shown
    assert "已儲存" in status
    saved = tomllib.loads(profile.read_text(encoding="utf-8"))
    assert saved["exempt_stamp_image"] == "" and saved["name"] == "小貓咖啡館"


def _layout(window):
    """Where the form's controls are, in pixels of the screen, and the window's size."""
    app = window.app
    return {
        "window": (app.winfo_width(), app.winfo_height()),
        "entries": [entry.winfo_rootx() for entry in window.entries.values()],
        "buttons": [
            (picker.choose_button.winfo_rootx(), picker.clear_button.winfo_rootx(), picker.winfo_rooty())
            for picker in window.stamps.values()
        ],
    }


def _preview(picker):
    """The stamp preview's text, and whether all of it shows within the preview's place."""
    label, place = picker.thumbnail, picker.thumbnail.master
    fits = label.winfo_reqwidth() <= place.winfo_width() and label.winfo_reqheight() <= place.winfo_height()
    return label.cget("text"), fits


def _clear_the_stamps(driver):
    """The layout and the previews with the stamps' problems shown, then once each 清除 was clicked."""
    driver.ask(lambda window: window.app.update_idletasks())
    with_problems = driver.ask(_layout)
    previews = driver.ask(lambda window: [_preview(picker) for picker in window.stamps.values()])
    for stamp in driver.ask(lambda window: list(window.stamps)):
        driver.click(lambda window, stamp=stamp: window.stamps[stamp].clear_button)
        driver.wait_for(
            lambda window, stamp=stamp: window.stamps[stamp].thumbnail.cget("text"), lambda text: "（" in text, "清除"
        )
    driver.ask(lambda window: window.app.update_idletasks())
    return with_problems, previews, driver.ask(_layout)


# Each file a stamp may name and cannot be used, with what its preview then says.
UNUSABLE_STAMPS = {
    "not_an_image": ("stamp.png", b"not an image", "PNG"),
    "corrupt_png": ("印章掃描檔_二〇二六年三月七日_最終版本_第二次修改.png", b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0", "PNG"),
    "missing": ("exempt_stamp_scanned_on_2026-03-07_final_version_really_final.png", None, "找不到"),
}


@pytest.mark.parametrize(("exempt", "owner"), [("not_an_image", "corrupt_png"), ("missing", "not_an_image")])
def test_an_unusable_stamp_keeps_the_layout_and_says_why_inside_its_preview(tmp_path, exempt, owner):
    for case in (exempt, owner):
        name, content, _ = UNUSABLE_STAMPS[case]
        if content is not None:
            (tmp_path / name).write_bytes(content)
    profile = tmp_path / "seller.toml"
    profile.write_text(
        f'name = "小貓咖啡館"\nexempt_stamp_image = "{UNUSABLE_STAMPS[exempt][0]}"\n'
        f'owner_stamp_image = "{UNUSABLE_STAMPS[owner][0]}"\n',
        encoding="utf-8",
    )
    with_problems, previews, cleared = drive(profile, _clear_the_stamps)

    assert with_problems == cleared
    (exempt_buttons, owner_buttons) = with_problems["buttons"]
    assert exempt_buttons[:2] == owner_buttons[:2], "the two stamps' buttons stand in line"
    for (text, fits), case in zip(previews, (exempt, owner)):
        name, _, reason = UNUSABLE_STAMPS[case]
        assert reason in text and fits
        # A long name is shortened in its middle and keeps its start and extension.
        shown_name = text.splitlines()[0]
        assert shown_name == name or (shown_name[:4] == name[:4] and shown_name.endswith(".png") and "…" in shown_name)


def _leave_with_unsaved_changes(driver):
    driver.point_into_window()
    _type(driver, "name", "x")
    asked = []
    for answer in ("Escape", "alt+n"):  # cancel the question, then answer 否 (do not save)
        driver.key("Escape")
        driver.wait_shown(QUESTION_BOX, "no question about the unsaved changes")
        asked.append(driver.ask(_held("name")))
        driver.key(answer)
        if answer == "Escape":
            driver.wait_gone(QUESTION_BOX, "the question stayed")
    driver.wait_closed("the window stayed open after 否")
    return asked


def _question_lines(window):
    """Each text of Tk's question box with how many lines it takes there: its height in lines of its
    font (Tk has no other way to tell whether it wrapped a label's text)."""
    tk = window.app.tk
    shown = []
    for child in tk.splitlist(tk.call("winfo", "children", QUESTION_BOX)):
        text = str(tk.call(child, "cget", "-text")) if tk.call("winfo", "class", child) == "TLabel" else ""
        if text:
            line_height = int(tk.call("font", "metrics", tk.call(child, "cget", "-font"), "-linespace"))
            shown.append((text, round(int(tk.call("winfo", "reqheight", child)) / line_height)))
    return shown


def _look_at_the_question(driver):
    driver.point_into_window()
    _type(driver, "name", "x")
    driver.key("Escape")
    driver.wait_shown(QUESTION_BOX, "no question about the unsaved changes")
    driver.ask(lambda window: window.app.update_idletasks())
    lines = driver.ask(_question_lines)
    driver.key("Escape")
    driver.wait_gone(QUESTION_BOX, "the question stayed")
    return lines


def test_the_question_about_unsaved_changes_keeps_each_line_on_one_line(tmp_path):
    profile = tmp_path / "seller.toml"
    profile.write_text('name = "小店"\n', encoding="utf-8")
    lines = drive(profile, _look_at_the_question)
    assert any("儲存" in text for text, _ in lines)
    assert lines == [(text, text.count("\n") + 1) for text, _ in lines]


def test_leaving_asks_only_about_unsaved_changes_and_no_keeps_the_file(tmp_path):
    profile = tmp_path / "seller.toml"
    profile.write_text('name = "小店"\n', encoding="utf-8")
    assert drive(profile, _leave_with_unsaved_changes) == ["小店x", "小店x"]
    assert profile.read_text(encoding="utf-8") == 'name = "小店"\n'


FILLED_PROFILE = """name = "小貓咖啡館"
address = "臺北市大安區復興南路一段100號"
phone = "02-2700-1234"
tax_id = "04595257"
owner = "王大明"
"""


def _replace_each_field_after_ctrl_a(driver):
    """Ctrl+A, then a key, in each field from the first on (Tab moves on): what each field then holds."""
    driver.point_into_window()
    held = {}
    for field in driver.ask(lambda window: list(window.entries)):
        driver.wait_for(
            lambda window, field=field: getattr(window.app.focus_get(), "master", None) is window.entries[field],
            what=f"focus in {field}",
        )
        driver.key("ctrl+a")
        driver.type("z")
        held[field] = driver.wait_for(_held(field), lambda value: "z" in value, f"typing into {field}")
        driver.key("Tab")
    return held


def test_ctrl_a_selects_all_of_each_field_so_typing_replaces_it(tmp_path):
    profile = tmp_path / "seller.toml"
    profile.write_text(FILLED_PROFILE, encoding="utf-8")
    held = drive(profile, _replace_each_field_after_ctrl_a)
    assert held == dict.fromkeys(["name", "address", "phone", "tax_id", "owner"], "z")

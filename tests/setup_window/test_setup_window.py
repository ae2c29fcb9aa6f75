"""The 店家資料 window driven with real keys under X: what is typed reaches seller.toml (comments
kept, the number as ASCII digits), a wrong number shows its message and is not saved, and the
sample receipt follows the typing."""

import tomllib

import pytest

from dudizirivo.receipts.seller_profile import NEW_PROFILE
from tests.support import xdotool
from tests.support.display import needs_display
from tests.support.window_process import run_in_window_process

from .driven_window import QUESTION_BOX, click_on, drive, question_shown, status_text, wait_until, wait_until_closed

pytestmark = needs_display

TYPING_ATTEMPTS = 3


def _wait_for_redraw(driver, window, drawn_before):
    wait_until(driver, lambda: window.preview.drawn, lambda drawn: drawn > drawn_before, "preview not redrawn")


def _type(driver, window, field, text):
    """Types `text` into `field`, which has the focus. xdotool can lose or swap a character beyond
    the keyboard map on a busy machine (see xdotool.SLOW_TYPING_DELAY_MS): a field that does not
    show the text then has it typed again; the window itself is not what goes wrong there."""
    entry = window.entries[field]
    before = driver.on_loop(entry.get)
    for _ in range(TYPING_ATTEMPTS):
        xdotool.type_text(text, xdotool.SLOW_TYPING_DELAY_MS)
        try:
            wait_until(driver, entry.get, lambda value: value == before + text, "typed text")
            return
        except AssertionError:
            arrived = len(driver.on_loop(entry.get)) - len(before)
            if arrived:
                xdotool.xdotool("key", *["BackSpace"] * arrived)
    raise AssertionError(f"{text!r} never reached the field {field}")


def _type_the_shop(driver, window, x_window):
    xdotool.move_to(x_window, 5, 5)  # without a window manager, keys go to the window under the pointer
    first_png = driver.on_loop(lambda: window.preview.image.tobytes())
    drawn = driver.on_loop(lambda: window.preview.drawn)
    focused_first = driver.on_loop(lambda: str(window.app.focus_get()))
    typed = ["小貓咖啡館", "臺北市大安區復興南路一段100號", "02-2700-1234", "１２３４５"]
    for field, text in zip(["name", "address", "phone", "tax_id"], typed):
        _type(driver, window, field, text)
        xdotool.xdotool("key", "Tab")
    _wait_for_redraw(driver, window, drawn)
    wrong_hint = driver.on_loop(lambda: window.hints["tax_id"].cget("text"))
    xdotool.xdotool("key", "ctrl+s")
    refused = status_text(driver, window)
    # The refusal put the cursor back into the number's field.
    xdotool.xdotool("key", *["BackSpace"] * 5)
    _type(driver, window, "tax_id", "０４５９５２５７")
    xdotool.xdotool("key", "Tab")
    _type(driver, window, "owner", "王大明")
    drawn = driver.on_loop(lambda: window.preview.drawn)
    _wait_for_redraw(driver, window, drawn)
    right_hint = driver.on_loop(lambda: window.hints["tax_id"].cget("text"))
    xdotool.xdotool("key", "ctrl+s")
    saved = status_text(driver, window)
    last_png = driver.on_loop(lambda: window.preview.image.tobytes())
    return {
        "focused_first": focused_first,
        "name_entry": driver.on_loop(lambda: str(window.entries["name"]._entry)),
        "wrong_hint": wrong_hint,
        "refused": refused,
        "right_hint": right_hint,
        "saved": saved,
        "preview_changed": first_png != last_png,
    }


def _scenario(profile):
    return drive(profile, _type_the_shop)


def test_typed_details_reach_the_profile_and_a_wrong_number_is_refused(tmp_path):
    profile = tmp_path / "seller.toml"
    profile.write_text(NEW_PROFILE, encoding="utf-8")
    seen = run_in_window_process(_scenario, profile)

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


def _save_with_an_unusable_stamp(driver, window, x_window):
    shown = driver.on_loop(lambda: window.stamps["exempt_stamp_image"].thumbnail.cget("text"))
    xdotool.move_to(x_window, 5, 5)
    xdotool.xdotool("key", "ctrl+s")
    return shown, status_text(driver, window)


def _stamp_scenario(profile):
    return drive(profile, _save_with_an_unusable_stamp)


def test_an_unreadable_stamp_image_is_named_in_its_preview_and_not_saved(tmp_path):
    not_png = tmp_path / "stamp.png"
    not_png.write_text("not an image")
    profile = tmp_path / "seller.toml"
    profile.write_text(f'name = "小貓咖啡館"\nexempt_stamp_image = "{not_png.name}"\n', encoding="utf-8")
    shown, status = run_in_window_process(_stamp_scenario, profile)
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


def _clear_the_stamps(driver, window, x_window):
    """The layout and the previews with the stamps' problems shown, then once each 清除 was clicked."""
    driver.on_loop(window.app.update_idletasks)
    with_problems = driver.on_loop(lambda: _layout(window))
    previews = driver.on_loop(lambda: [_preview(picker) for picker in window.stamps.values()])
    for picker in window.stamps.values():
        click_on(driver, picker.clear_button)
        wait_until(driver, lambda picker=picker: picker.thumbnail.cget("text"), lambda text: "（" in text, "清除")
    driver.on_loop(window.app.update_idletasks)
    return with_problems, previews, driver.on_loop(lambda: _layout(window))


def _clear_scenario(profile):
    return drive(profile, _clear_the_stamps)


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
    with_problems, previews, cleared = run_in_window_process(_clear_scenario, profile)

    assert with_problems == cleared
    (exempt_buttons, owner_buttons) = with_problems["buttons"]
    assert exempt_buttons[:2] == owner_buttons[:2], "the two stamps' buttons stand in line"
    for (text, fits), case in zip(previews, (exempt, owner)):
        name, _, reason = UNUSABLE_STAMPS[case]
        assert reason in text and fits
        # A long name is shortened in its middle and keeps its start and extension.
        shown_name = text.splitlines()[0]
        assert shown_name == name or (shown_name[:4] == name[:4] and shown_name.endswith(".png") and "…" in shown_name)


def _leave_with_unsaved_changes(driver, window, x_window):
    xdotool.move_to(x_window, 5, 5)
    _type(driver, window, "name", "x")
    asked = []
    for answer in ("Escape", "alt+n"):  # cancel the question, then answer 否 (do not save)
        xdotool.xdotool("key", "Escape")
        wait_until(driver, lambda: question_shown(window), bool, "no question about the unsaved changes")
        asked.append(driver.on_loop(lambda: window.entries["name"].get()))
        xdotool.xdotool("key", answer)
        if answer == "Escape":
            wait_until(driver, lambda: question_shown(window), lambda shown: not shown, "the question stayed")
    wait_until_closed(x_window, "the window stayed open after 否")
    return asked


def _unsaved_scenario(profile):
    return drive(profile, _leave_with_unsaved_changes)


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


def _look_at_the_question(driver, window, x_window):
    xdotool.move_to(x_window, 5, 5)
    _type(driver, window, "name", "x")
    xdotool.xdotool("key", "Escape")
    wait_until(driver, lambda: question_shown(window), bool, "no question about the unsaved changes")
    driver.on_loop(window.app.update_idletasks)
    lines = driver.on_loop(lambda: _question_lines(window))
    xdotool.xdotool("key", "Escape")
    wait_until(driver, lambda: question_shown(window), lambda shown: not shown, "the question stayed")
    return lines


def _question_scenario(profile):
    return drive(profile, _look_at_the_question)


def test_the_question_about_unsaved_changes_keeps_each_line_on_one_line(tmp_path):
    profile = tmp_path / "seller.toml"
    profile.write_text('name = "小店"\n', encoding="utf-8")
    lines = run_in_window_process(_question_scenario, profile)
    assert any("儲存" in text for text, _ in lines)
    assert lines == [(text, text.count("\n") + 1) for text, _ in lines]


def test_leaving_asks_only_about_unsaved_changes_and_no_keeps_the_file(tmp_path):
    profile = tmp_path / "seller.toml"
    profile.write_text('name = "小店"\n', encoding="utf-8")
    assert run_in_window_process(_unsaved_scenario, profile) == ["小店x", "小店x"]
    assert profile.read_text(encoding="utf-8") == 'name = "小店"\n'


FILLED_PROFILE = """name = "小貓咖啡館"
address = "臺北市大安區復興南路一段100號"
phone = "02-2700-1234"
tax_id = "04595257"
owner = "王大明"
"""


def _replace_each_field_after_ctrl_a(driver, window, x_window):
    """Ctrl+A, then a key, in each field from the first on (Tab moves on): what each field then holds."""
    xdotool.move_to(x_window, 5, 5)
    held = {}
    for field in window.entries:
        entry = window.entries[field]
        wait_until(driver, lambda entry=entry: getattr(window.app.focus_get(), "master", None) is entry, bool, "focus")
        xdotool.xdotool("key", "ctrl+a")
        xdotool.type_text("z")
        held[field] = wait_until(driver, entry.get, lambda value: "z" in value, f"typing into {field}")
        xdotool.xdotool("key", "Tab")
    return held


def _ctrl_a_scenario(profile):
    return drive(profile, _replace_each_field_after_ctrl_a)


def test_ctrl_a_selects_all_of_each_field_so_typing_replaces_it(tmp_path):
    profile = tmp_path / "seller.toml"
    profile.write_text(FILLED_PROFILE, encoding="utf-8")
    held = run_in_window_process(_ctrl_a_scenario, profile)
    assert held == dict.fromkeys(["name", "address", "phone", "tax_id", "owner"], "z")

"""The 店家資料 window driven with real keys under X: what is typed reaches seller.toml (comments
kept, the number as ASCII digits), a wrong number shows its message and is not saved, and the
sample receipt follows the typing."""

import subprocess
import time
import tomllib

from dudizirivo.receipts.seller_profile import NEW_PROFILE
from tests.support import xdotool
from tests.support.display import needs_display
from tests.support.window_process import run_in_window_process

from .driven_window import drive

pytestmark = needs_display

WAIT_S = 5
TYPING_ATTEMPTS = 3


def _wait_until(driver, read, settled, what):
    """What `read()` gives on the event loop once `settled(value)`; X input takes a moment to arrive."""
    deadline = time.monotonic() + WAIT_S
    while not settled(value := driver.on_loop(read)):
        if time.monotonic() > deadline:
            raise AssertionError(f"{what}: still {value!r}")
        time.sleep(0.05)
    return value


def _wait_for_redraw(driver, window, drawn_before):
    _wait_until(driver, lambda: window.preview.drawn, lambda drawn: drawn > drawn_before, "preview not redrawn")


def _status(driver, window):
    return _wait_until(driver, lambda: window.status.cget("text"), bool, "nothing in the status line")


def _type(driver, window, field, text):
    """Types `text` into `field`, which has the focus. xdotool can lose or swap a character beyond
    the keyboard map on a busy machine (see xdotool.SLOW_TYPING_DELAY_MS): a field that does not
    show the text then has it typed again; the window itself is not what goes wrong there."""
    entry = window.entries[field]
    before = driver.on_loop(entry.get)
    for _ in range(TYPING_ATTEMPTS):
        xdotool.type_text(text, xdotool.SLOW_TYPING_DELAY_MS)
        try:
            _wait_until(driver, entry.get, lambda value: value == before + text, "typed text")
            return
        except AssertionError:
            xdotool.xdotool("key", *["BackSpace"] * (len(driver.on_loop(entry.get)) - len(before)))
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
    refused = _status(driver, window)
    # The refusal put the cursor back into the number's field.
    xdotool.xdotool("key", *["BackSpace"] * 5)
    _type(driver, window, "tax_id", "０４５９５２５７")
    xdotool.xdotool("key", "Tab")
    _type(driver, window, "owner", "王大明")
    drawn = driver.on_loop(lambda: window.preview.drawn)
    _wait_for_redraw(driver, window, drawn)
    right_hint = driver.on_loop(lambda: window.hints["tax_id"].cget("text"))
    xdotool.xdotool("key", "ctrl+s")
    saved = _status(driver, window)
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
    message = driver.on_loop(lambda: window.stamps["exempt_stamp_image"].message.cget("text"))
    xdotool.move_to(x_window, 5, 5)
    xdotool.xdotool("key", "ctrl+s")
    return message, _status(driver, window)


def _stamp_scenario(profile):
    return drive(profile, _save_with_an_unusable_stamp)


def test_an_unreadable_stamp_image_is_named_under_its_field_and_not_saved(tmp_path):
    not_png = tmp_path / "stamp.png"
    not_png.write_text("not an image")
    profile = tmp_path / "seller.toml"
    profile.write_text(f'name = "小貓咖啡館"\nexempt_stamp_image = "{not_png.name}"\n', encoding="utf-8")
    message, status = run_in_window_process(_stamp_scenario, profile)
    assert not_png.name in message and "PNG" in message
    assert "已儲存" in status
    saved = tomllib.loads(profile.read_text(encoding="utf-8"))
    assert saved["exempt_stamp_image"] == "" and saved["name"] == "小貓咖啡館"


def _leave_with_unsaved_changes(driver, window, x_window):
    xdotool.move_to(x_window, 5, 5)
    _type(driver, window, "name", "x")
    asked = []
    for answer in ("Escape", "alt+n"):  # cancel the question, then answer 否 (do not save)
        xdotool.xdotool("key", "Escape")
        _wait_until(driver, lambda: _dialogs(window), bool, "no question about the unsaved changes")
        asked.append(driver.on_loop(lambda: window.entries["name"].get()))
        xdotool.xdotool("key", answer)
        if answer == "Escape":
            _wait_until(driver, lambda: _dialogs(window), lambda shown: not shown, "the question stayed")
    deadline = time.monotonic() + WAIT_S
    while _window_shown(x_window):
        assert time.monotonic() < deadline, "the window stayed open after 否"
        time.sleep(0.05)
    return asked


def _dialogs(window) -> bool:
    """Whether Tk's question box is up (tkinter does not list it among the window's children)."""
    return bool(int(window.app.tk.call("winfo", "exists", ".__tk__messagebox")))


def _window_shown(x_window) -> bool:
    try:
        xdotool.xdotool("getwindowname", x_window)
    except subprocess.CalledProcessError:
        return False
    return True


def _unsaved_scenario(profile):
    return drive(profile, _leave_with_unsaved_changes)


def test_leaving_asks_only_about_unsaved_changes_and_no_keeps_the_file(tmp_path):
    profile = tmp_path / "seller.toml"
    profile.write_text('name = "小店"\n', encoding="utf-8")
    assert run_in_window_process(_unsaved_scenario, profile) == ["小店x", "小店x"]
    assert profile.read_text(encoding="utf-8") == 'name = "小店"\n'

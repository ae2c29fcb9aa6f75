"""The 自動備份資料夾 row of the 店家資料 window, driven with real X input: a folder chosen in Tk's
folder chooser and saved lands in seller.toml as the program reads it, with the rest of the file as
it was; 清除 takes it out; a folder missing at save time is warned about and saved all the same."""

import logging
import shutil

from PIL import Image

from dudizirivo.receipts.seller_profile import SellerProfile
from dudizirivo.setup_window.backup_folder_check import MISSING_WARNING
from dudizirivo.setup_window.backup_folder_picker import NO_FOLDER_TEXT
from tests.support.display import needs_display
from tests.support.seller_profiles import set_backup_folder
from tests.support.window_driver import QUESTION_BOX

from .folder_chooser import choose_folder
from .shop_details import drive, status_text

pytestmark = needs_display

# A file as a shop may have edited it by hand: comments, a path in single quotes, loose spacing.
EDITED_PROFILE = """\
# 店名 (shop name)
name = "小貓咖啡館"  # 招牌上的名字
address   =   "臺北市大安區復興南路一段100號1樓"
phone = "02-2700-1234"
tax_id = "04595257"
owner = '王大明'
exempt_stamp_image = '印章/免用章.png'
owner_stamp_image = ""
after_writing = "print"  # 印給客人
"""


def _edited_profile(tmp_path):
    stamp = tmp_path / "印章" / "免用章.png"
    stamp.parent.mkdir()
    Image.new("RGBA", (40, 40), "red").save(stamp)
    profile = tmp_path / "seller.toml"
    profile.write_text(EDITED_PROFILE, encoding="utf-8")
    return profile


def _read_back(profile):
    return SellerProfile(profile, logging.getLogger("test")).backup_folder()


def _as_written_by_the_profile(tmp_path, text, folder):
    """What saving the folder alone over `text` makes of it, for a save through the whole form to match."""
    copy = tmp_path / "expected" / "seller.toml"
    copy.parent.mkdir()
    copy.write_text(text, encoding="utf-8")
    set_backup_folder(copy, folder)
    return copy.read_text(encoding="utf-8")


def _row(window):
    picker = window.backup_folder
    return {"name": picker.name.cget("text"), "warning": picker.warning.cget("text")}


def _choose_then_pull_the_stick_and_save(driver, folder):
    driver.ask(lambda window: window.app.update_idletasks())
    driver.click(lambda window: window.backup_folder.choose_button)
    choose_folder(driver, str(folder))
    chosen = driver.ask(lambda window: _row(window) | {"unsaved": window.unsaved})
    shutil.rmtree(folder)
    driver.point_into_window()
    driver.key("ctrl+s")
    return chosen, status_text(driver), driver.ask(_row)


def test_a_folder_chosen_in_the_chooser_is_saved_with_the_file_kept_and_a_warning_once_it_is_gone(tmp_path):
    folder = tmp_path / "隨身碟" / "收據備份"
    folder.mkdir(parents=True)
    profile = _edited_profile(tmp_path)

    chosen, status, saved = drive(profile, _choose_then_pull_the_stick_and_save, folder)

    assert chosen["unsaved"] and chosen["warning"] == ""
    assert chosen["name"].endswith("收據備份") and chosen["name"] != NO_FOLDER_TEXT
    assert "已儲存" in status and saved["warning"] == MISSING_WARNING
    text = profile.read_text(encoding="utf-8")
    assert text.startswith(EDITED_PROFILE)
    assert text == _as_written_by_the_profile(tmp_path, EDITED_PROFILE, folder)
    assert _read_back(profile) == folder


def _clear_and_leave(driver):
    """The row and the layout before and after 清除; then leaving asks, and 是 saves."""
    driver.ask(lambda window: window.app.update_idletasks())
    before = driver.ask(lambda window: _row(window) | _layout(window))
    driver.click(lambda window: window.backup_folder.clear_button)
    driver.wait_for(lambda window: _row(window)["name"], lambda name: name == NO_FOLDER_TEXT, "清除")
    driver.ask(lambda window: window.app.update_idletasks())
    after = driver.ask(lambda window: _row(window) | _layout(window))
    driver.point_into_window()
    driver.key("Escape")
    driver.wait_shown(QUESTION_BOX, "no question about the unsaved change")
    driver.key("alt+y")
    driver.wait_closed("the window stayed open after 是")
    return before, after


def _layout(window):
    """The window's size, where the row's buttons stand against the stamps', and whether the
    folder's name and warning fit the row."""
    picker = window.backup_folder
    return {
        "window": (window.app.winfo_width(), window.app.winfo_height()),
        "buttons": [
            (row.choose_button.winfo_rootx(), row.clear_button.winfo_rootx())
            for row in (*window.stamps.values(), picker)
        ],
        "fits": picker.name.winfo_reqwidth() <= picker.name.master.winfo_width()
        and picker.warning.winfo_reqwidth() <= picker.winfo_width(),
    }


def test_clearing_a_missing_folder_keeps_the_layout_and_leaving_saves_it_out(tmp_path):
    stick = tmp_path / "KINGSTON 隨身碟（二〇二六年，收據簿與其他資料）" / "dudizirivo 收據簿的自動備份資料夾"
    profile = _edited_profile(tmp_path)
    set_backup_folder(profile, stick)
    with_folder = profile.read_text(encoding="utf-8")

    before, after = drive(profile, _clear_and_leave)

    assert before["warning"] == MISSING_WARNING and "…" in before["name"]
    assert after["warning"] == "" and after["name"] == NO_FOLDER_TEXT
    assert before["fits"] and after["fits"]
    assert before["window"] == after["window"]
    assert before["buttons"] == after["buttons"] and len(set(before["buttons"])) == 1, "the buttons stand in line"
    assert profile.read_text(encoding="utf-8") == _as_written_by_the_profile(tmp_path, with_folder, None)
    assert _read_back(profile) is None

"""seller.toml as the 店家資料 window saves it: comments kept, the after-writing choice and the
backup folder added to an older file with their explanations, values as they were left as written,
a file that cannot be read kept aside rather than lost, and a save that fails part-way leaving the
file as it was."""

import errno
import tomllib

import pytest

from dudizirivo.receipts.seller_profile import AFTER_WRITING_COMMENT, BACKUP_FOLDER_COMMENT
from dudizirivo.setup_window.profile_document import BROKEN_COPY_SUFFIX, ProfileDocument
from tests.faults.tmpfs import mounted_tmpfs

OLDER_FILE = '# 店名 (shop name)\nname = "小店"  # 招牌上的名字\nowner = "王大明"\n'
VALUES = {
    "name": "小貓咖啡館",
    "address": "臺北市",
    "phone": "",
    "tax_id": "04595257",
    "owner": "王大明",
    "exempt_stamp_image": "C:\\Users\\me\\stamp.png",
    "owner_stamp_image": "",
    "after_writing": "print",
    "backup_folder": "E:\\收據備份",
}


def test_saving_keeps_the_comments_and_adds_the_choices_with_their_explanations(tmp_path):
    path = tmp_path / "seller.toml"
    path.write_text(OLDER_FILE, encoding="utf-8")
    document = ProfileDocument(path)
    assert document.problem == "" and document.values()["name"] == "小店"
    document.save(VALUES)
    text = path.read_text(encoding="utf-8")
    assert "# 店名 (shop name)" in text and "# 招牌上的名字" in text
    assert f"# {AFTER_WRITING_COMMENT}\nafter_writing" in text
    assert f"# {BACKUP_FOLDER_COMMENT}\nbackup_folder" in text
    assert tomllib.loads(text) == VALUES
    assert [p.name for p in tmp_path.iterdir()] == ["seller.toml"], "no partial file is left behind"


# Values in the forms TOML allows besides the plain one, and no backup folder (it is optional).
HAND_WRITTEN = """name = '小店'  # 招牌上的名字
address   =   "臺北市"
phone = ""
tax_id = "04595257"
owner = '''王大明'''
exempt_stamp_image = 'C:\\Users\\me\\stamp.png'
owner_stamp_image = ""
after_writing = "open"
"""


def test_saving_what_was_read_changes_not_a_byte(tmp_path):
    path = tmp_path / "seller.toml"
    path.write_text(HAND_WRITTEN, encoding="utf-8")
    document = ProfileDocument(path)
    document.save(document.values())
    assert path.read_text(encoding="utf-8") == HAND_WRITTEN


@pytest.mark.parametrize("content", [b'name = "unterminated', b'name = "\xff"'], ids=["not_toml", "not_utf8"])
def test_an_unreadable_file_is_named_and_kept_aside_when_saving_over_it(tmp_path, content):
    path = tmp_path / "seller.toml"
    path.write_bytes(content)
    document = ProfileDocument(path)
    assert str(path) in document.problem and BROKEN_COPY_SUFFIX in document.problem
    assert document.values()["name"] == ""
    document.save(VALUES)
    assert (tmp_path / f"seller.toml{BROKEN_COPY_SUFFIX}").read_bytes() == content
    assert tomllib.loads(path.read_text(encoding="utf-8")) == VALUES


def test_a_save_that_fills_the_disk_leaves_the_file_as_it_was_and_nothing_beside_it(tmp_path):
    # The new file is far larger than the room left, so its write fails after part of it is on disk.
    with mounted_tmpfs(tmp_path / "config", "64k") as disk:
        path = disk.path / "seller.toml"
        path.write_text(OLDER_FILE, encoding="utf-8")
        document = ProfileDocument(path)

        with pytest.raises(OSError) as failed:
            document.save(VALUES | {"address": "臺北市中正區" * 20_000})

        assert failed.value.errno == errno.ENOSPC
        assert path.read_bytes() == OLDER_FILE.encode("utf-8")
        assert [entry.name for entry in disk.path.iterdir()] == ["seller.toml"]

"""The shop's backup folder: set in seller.toml, and filled by the real program each time it closes
with a checked copy of the register, keeping the newest 30 of its own backups and every other file."""

import contextlib
import datetime
import sqlite3
import tomllib

import pytest

from dudizirivo.receipts.seller_profile import BACKUP_FOLDER, SellerProfile
from dudizirivo.register.backup import KEPT_BACKUPS, backup_name
from tests.support.running_host import host_environment, run_host
from tests.support.seller_profiles import set_backup_folder

from .registered import registered

PROFILE_WITH_COMMENTS = '# 店名 (shop name)\nname = "小貓咖啡館"\n'


def test_the_backup_folder_saved_into_the_profile_keeps_the_rest_and_is_read_back(folders, recorded_log):
    folders.config.mkdir()
    folders.seller_profile.write_text(PROFILE_WITH_COMMENTS, encoding="utf-8")
    profile = SellerProfile(folders.seller_profile, recorded_log.logger)
    usb = folders.config / "E" / "收據備份"

    assert profile.backup_folder() is None
    set_backup_folder(folders.seller_profile, usb)

    text = folders.seller_profile.read_text(encoding="utf-8")
    assert text.startswith(PROFILE_WITH_COMMENTS) and "自動備份資料夾" in text
    saved = tomllib.loads(text)
    assert (saved["name"], saved[BACKUP_FOLDER]) == ("小貓咖啡館", str(usb))
    assert profile.backup_folder() == usb and profile.read()["name"] == "小貓咖啡館"

    set_backup_folder(folders.seller_profile, None)

    assert tomllib.loads(folders.seller_profile.read_text(encoding="utf-8"))[BACKUP_FOLDER] == ""
    assert profile.backup_folder() is None and recorded_log.lines == []


@pytest.mark.parametrize(
    "line, expected, complaint",
    [
        ("backup_folder = 'backups'", "backups", None),
        ('backup_folder = "  "', None, None),
        ("backup_folder = 3", None, "backup_folder must be a folder in quotes"),
    ],
    ids=["relative to the profile", "blank", "not text"],
)
def test_a_backup_folder_is_a_text_and_a_relative_one_starts_beside_the_profile(
    folders, recorded_log, line, expected, complaint
):
    folders.config.mkdir()
    folders.seller_profile.write_text(f'name = "小店"\n{line}\n', encoding="utf-8")

    found = SellerProfile(folders.seller_profile, recorded_log.logger).backup_folder()

    assert found == (None if expected is None else folders.config / expected)
    assert (complaint in recorded_log.text()) if complaint else recorded_log.lines == []


def test_each_close_leaves_a_checked_backup_and_the_newest_30_of_ours(folders, tmp_path):
    usb = tmp_path / "隨身碟"
    usb.mkdir()
    set_backup_folder(folders.seller_profile, usb)
    first_day = datetime.datetime(2026, 1, 1, 9)
    old = [backup_name(first_day + datetime.timedelta(days=day)) for day in range(KEPT_BACKUPS + 1)]
    others = ["帳本.xlsx", "收據簿-手動備份.db", "收據簿-20200101-000000.db.txt"]
    for name in old + others:
        (usb / name).write_bytes(b"kept as it is")

    finished = run_host(host_environment(folders, tmp_path / "out", jobs=2))

    assert finished.returncode == 0, finished.stderr
    [new] = set(path.name for path in usb.iterdir()) - set(old) - set(others)
    assert sorted(path.name for path in usb.iterdir()) == sorted(others + old[-(KEPT_BACKUPS - 1) :] + [new])
    assert all((usb / name).read_bytes() == b"kept as it is" for name in others)
    with contextlib.closing(sqlite3.connect(f"{(usb / new).as_uri()}?mode=ro", uri=True)) as backup:
        assert backup.execute("PRAGMA integrity_check").fetchall() == [("ok",)]
        numbers = backup.execute("SELECT number FROM jobs WHERE state = 'issued' ORDER BY number").fetchall()
    assert [number for (number,) in numbers] == [job.number for job in registered(folders)], "after the last receipt"
    assert f"the register is backed up to {usb / new}" in (folders.log / "host.log").read_text(encoding="utf-8")

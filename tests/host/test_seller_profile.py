"""The seller profile: created on first run, edited by the shop, survived when broken."""

import os
import tomllib

import pytest

from dudizirivo.receipts.seller_profile import SELLER_FIELDS, SellerProfile, empty_profile, has_shop_name


def test_first_run_creates_a_profile_with_empty_values_that_an_edit_fills(folders, recorded_log):
    profile = SellerProfile(folders.seller_profile, recorded_log.logger)
    profile.create_if_missing()

    text = folders.seller_profile.read_text(encoding="utf-8")
    assert tomllib.loads(text) == empty_profile() | {"after_writing": "none"}
    assert "稅籍編號" in text and "PNG" in text
    assert profile.read() == empty_profile()

    stamp = folders.config / "stamps" / "店章.png"
    stamp.parent.mkdir()
    stamp.write_bytes(b"\x89PNG")
    edited = text.replace('name = ""', 'name = "小貓雜貨店"')
    edited = edited.replace('exempt_stamp_image = ""', "exempt_stamp_image = 'stamps/店章.png'")
    folders.seller_profile.write_text(edited, encoding="utf-8")
    os.utime(folders.seller_profile, ns=(1, 1))  # a changed file, even within the clock's resolution

    expected = {"name": "小貓雜貨店", "exempt_stamp_image": str(stamp)}
    assert profile.read() == empty_profile() | expected
    profile.create_if_missing()
    assert "小貓雜貨店" in folders.seller_profile.read_text(encoding="utf-8"), "an existing profile is kept"


@pytest.mark.parametrize(
    "content, expected, complaint",
    [
        (b'name = "unterminated', {}, "cannot be read"),
        ('name = "小店"\nname = "again"'.encode(), {}, "cannot be read"),
        (b'name = "\xff"', {}, "cannot be read"),
        ('name = "小店"\nphone = 212345678'.encode(), {"name": "小店"}, "phone must be text in quotes"),
        ('name = "小店"\nowner_stamp_image = "missing.png"'.encode(), {"name": "小店"}, "drawn instead"),
        ('name = "小店"\nfax = "1"'.encode(), {"name": "小店"}, "unknown field 'fax'"),
    ],
    ids=["bad TOML", "key twice", "not UTF-8", "number for text", "stamp image missing", "unknown field"],
)
def test_a_broken_profile_leaves_the_bad_values_empty_and_says_why(folders, recorded_log, content, expected, complaint):
    folders.config.mkdir()
    folders.seller_profile.write_bytes(content)
    profile = SellerProfile(folders.seller_profile, recorded_log.logger)

    assert profile.read() == empty_profile() | expected
    assert profile.read() == empty_profile() | expected
    [line] = recorded_log.lines
    assert complaint in line and str(folders.seller_profile) in line


def test_a_profile_that_cannot_be_created_gives_empty_values(folders, recorded_log):
    folders.config.parent.mkdir(exist_ok=True)
    folders.config.write_text("a file where the config folder should be")
    profile = SellerProfile(folders.seller_profile, recorded_log.logger)

    profile.create_if_missing()

    assert profile.read() == dict.fromkeys(SELLER_FIELDS, "")
    assert "could not create the seller profile" in recorded_log.text()


@pytest.mark.parametrize(
    "line, expected, complaint",
    [
        ('after_writing = "print"', "print", None),
        ('after_writing = "open"', "open", None),
        ("", "none", None),
        ('after_writing = "email"', "none", "after_writing must be one of"),
    ],
)
def test_after_writing_is_one_of_the_choices(folders, recorded_log, line, expected, complaint):
    folders.seller_profile.parent.mkdir(parents=True, exist_ok=True)
    folders.seller_profile.write_text(f'name = "小店"\n{line}\n', encoding="utf-8")
    profile = SellerProfile(folders.seller_profile, recorded_log.logger)
    assert profile.after_writing() == expected
    assert profile.read()["name"] == "小店"
    assert (complaint in recorded_log.text()) if complaint else "after_writing" not in recorded_log.text()


@pytest.mark.parametrize(
    "content, named",
    [(None, False), ('name = ""', False), ('name = "  "', False), ('name = "小店"', True), ('name = "x', False)],
)
def test_a_shop_is_named_only_by_a_name_with_text(folders, content, named):
    if content is not None:
        folders.seller_profile.parent.mkdir(parents=True, exist_ok=True)
        folders.seller_profile.write_text(content, encoding="utf-8")
    assert has_shop_name(folders.seller_profile) == named

"""The seller profile broken or missing, the fonts missing: a clear line in the worker's log, no
crash, and no job lost."""

import sys

import pytest

from tests.host.jobs import make_job
from tests.host.registered import registered

from .jobs_done import consecutive, receipt_numbers, wait_for


def broken_toml(folders):
    folders.config.mkdir(parents=True)
    folders.seller_profile.write_text('name = "小店\naddress = ', encoding="utf-8")


def folder_in_its_place(folders):
    folders.seller_profile.mkdir(parents=True)


def config_folder_unusable(folders):
    folders.config.parent.mkdir(parents=True, exist_ok=True)
    folders.config.write_text("a file where the config folder should be")


def deleted_while_running(folders):
    wait_for(folders.seller_profile.exists, "the worker to create the profile")
    folders.seller_profile.unlink()


# Sets the profile up before the worker starts, or changes it while the worker waits -> log line.
PROFILE_FAULTS = {
    "broken TOML": (broken_toml, None, "cannot be read"),
    "a folder in its place": (folder_in_its_place, None, "Is a directory"),
    "cannot be created": (config_folder_unusable, None, "could not create the seller profile"),
    "deleted while running": (None, deleted_while_running, "No such file"),
}


@pytest.mark.parametrize("fault", PROFILE_FAULTS)
def test_receipts_are_made_without_seller_details_when_the_profile_is_broken_or_missing(
    start_worker, folders, tmp_path, fault
):
    before, during, complaint = PROFILE_FAULTS[fault]
    if before:
        before(folders)
    run = start_worker()
    if during:
        during(folders)
    output = tmp_path / "out"
    for index in range(2):
        run.put(make_job(f"客戶{index}", output))

    assert run.close_and_wait()

    assert receipt_numbers(output) == consecutive(2)
    log = (folders.log / "worker.log").read_text(encoding="utf-8")
    [line] = [line for line in log.splitlines() if complaint in line]  # once, not for every receipt
    assert "seller profile" in line and str(folders.seller_profile) in line


NO_FONTS = """<?xml version="1.0"?>
<fontconfig>
  <cachedir>{cache}</cachedir>
</fontconfig>
"""


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="fontconfig set-up of Linux")
def test_without_fonts_the_job_is_kept_with_a_clear_reason_instead_of_a_receipt_of_empty_boxes(
    start_worker, folders, tmp_path, monkeypatch
):
    config = tmp_path / "no-fonts.conf"
    config.write_text(NO_FONTS.format(cache=tmp_path / "font-cache"), encoding="utf-8")
    monkeypatch.setenv("FONTCONFIG_FILE", str(config))
    run = start_worker()
    output = tmp_path / "out"
    job = make_job("小明", output)
    run.put(job)

    assert run.close_and_wait(), "the worker ends normally"

    assert receipt_numbers(output) == [] and not any(output.glob(".*"))
    [kept] = registered(folders)
    assert (kept.state, kept.job, kept.failure[0]) == ("failed", job, "no_font")
    assert [outcome.failure.kind for outcome in run.outcomes] == ["no_font"]
    log = (folders.log / "worker.log").read_text(encoding="utf-8")
    assert "no installed font can show the receipt's Chinese text" in log and f"receipt job {kept.id} failed" in log
    assert not run.busy.is_set()

"""`dudizirivo receipts retry` with no program running, and refused for a receipt that has not
failed; `show` of a failed receipt; `list` into a reader that stops early; `export` over a file."""

import subprocess

import pytest

from dudizirivo.register.journal import Journal
from dudizirivo.register.records import Failure
from tests.host.jobs import make_job
from tests.host.registered import registered
from tests.support.running_host import HOST_COMMAND, HOST_TIMEOUT_S, REPOSITORY, host_environment, run_host

from .command_line_run import run_receipts

# More than a pipe holds, so that the command still writes when its reader has gone.
LISTED_JOBS = 3000


DISK_FULL = Failure("disk_full", "No space left on device")


def failed_receipt(store, output, failure=DISK_FULL) -> str:
    journal = Journal(store)
    job_id = journal.add(make_job("小明", output))
    attempt = journal.begin_attempt(job_id, 115, lambda _: True)
    journal.fail(job_id, attempt.count, failure)
    return attempt.number


def test_retry_with_no_program_running_leaves_the_receipt_to_the_next_start(folders, store, tmp_path):
    output = tmp_path / "out"
    number = failed_receipt(store, output)
    store.close()

    put_back = run_receipts(folders, "retry", number)

    assert put_back.returncode == 0, put_back.stderr
    assert put_back.stdout == f"收據 {number} 已重新排入，下次開啟 dudizirivo 時會先產生它（號碼不變）。\n"
    assert [job.state for job in registered(folders)] == ["pending"]
    next_start = run_host(host_environment(folders, output) | {"DISPLAY": ""})
    assert next_start.returncode == 0, next_start.stderr
    assert [(job.state, job.number) for job in registered(folders)] == [("issued", number)]
    assert (output / f"{number}.pdf").is_file()


def void_one(store, issue):
    number = issue("退貨的")
    journal = Journal(store)
    journal.begin_void(number, "退貨")
    journal.void(number)
    return number


def put_back_already(store, issue):
    number = failed_receipt(store, "out")
    Journal(store).retry(number)
    return number


@pytest.mark.parametrize(
    ("make", "told"),
    [
        (lambda store, issue: issue("小明"), "收據 {number} 已經開立，不需要重新輸出。"),
        (void_one, "收據 {number} 已經作廢，不能重新輸出。"),
        (put_back_already, "收據 {number} 已經在等待輸出，不需要再重新排入。"),
        (lambda store, issue: "115-999999", "查無此號碼：{number}。請確認號碼（例如 115-000123）。"),
    ],
    ids=["issued", "void", "waiting", "unknown"],
)
def test_retry_of_a_receipt_that_has_not_failed_is_refused_in_the_shops_words(folders, store, issue, make, told):
    number = make(store, issue)
    before = registered(folders)
    store.close()

    refused = run_receipts(folders, "retry", number)

    assert (refused.returncode, refused.stdout) == (1, "")
    assert told.format(number=number) in refused.stderr and "Traceback" not in refused.stderr
    assert registered(folders) == before


def test_show_of_a_failed_receipt_gives_the_reason_and_the_retry_command(folders, store):
    number = failed_receipt(store, "out", Failure("folder_uncreatable", "/media/usb/收據"))
    store.close()

    shown = run_receipts(folders, "show", number)
    as_json = run_receipts(folders, "show", number, "--json")

    assert shown.returncode == 0, shown.stderr
    assert "無法建立資料夾 /media/usb/收據" in shown.stdout and f"dudizirivo receipts retry {number}" in shown.stdout
    assert '"failure_reason": "無法建立資料夾 /media/usb/收據"' in as_json.stdout


@pytest.mark.parametrize("form", [[], ["--json"]], ids=["table", "json"])
def test_list_into_a_reader_that_stops_early_ends_quietly(folders, store, tmp_path, form):
    journal = Journal(store)
    for index in range(LISTED_JOBS):
        journal.add(make_job(f"客戶{index}" + "長" * 40, tmp_path))
    store.close()

    piped = subprocess.run(
        ["bash", "-c", 'set -o pipefail; "$@" | head -n 2', "list", *HOST_COMMAND, "receipts", "list", *form],
        cwd=REPOSITORY,
        env=host_environment(folders),
        capture_output=True,
        text=True,
        timeout=HOST_TIMEOUT_S,
    )

    assert len(piped.stdout.splitlines()) == 2
    assert piped.stderr == "" and piped.returncode == 1


def test_export_over_an_existing_file_needs_force(folders, issue, store, tmp_path):
    issue("小明", date=(2026, 12, 1))
    store.close()
    target = tmp_path / "十二月.csv"
    target.write_text("the accountant's own notes", encoding="utf-8")

    refused = run_receipts(folders, "export", "--month", "115-12", "--to", target)

    assert (refused.returncode, refused.stdout) == (1, "")
    assert f"檔案 {target} 已經存在。要覆蓋它，請加上 --force。" in refused.stderr
    assert target.read_text(encoding="utf-8") == "the accountant's own notes"

    forced = run_receipts(folders, "export", "--month", "115-12", "--to", target, "--force")

    assert forced.returncode == 0, forced.stderr
    assert "小明" in target.read_text(encoding="utf-8-sig")

"""The supervised worker process: many jobs, a killed worker, a job that cannot be rendered."""

import os
import time

from dudizirivo.receipts.receipt_maker import MAX_ATTEMPTS

from .fake_renderer import HANG_BUYER, HANG_MARKER_VARIABLE, KILLING_BUYER, read_receipt
from .jobs import make_job
from .registered import registered
from .worker_run import KILL

BIG_QUANTITY = 10**4000 - 1


def wait_for(condition, what, timeout=60):
    deadline = time.monotonic() + timeout
    while not condition():
        assert time.monotonic() < deadline, f"timed out waiting for {what}"
        time.sleep(0.05)


def numbers_in(folder):
    return sorted(path.stem for path in folder.glob("*.pdf"))


def test_jobs_queued_at_once_all_become_receipts_with_consecutive_numbers(worker_run, folders, tmp_path):
    output = tmp_path / "收據" / "新資料夾"
    for index in range(200):
        worker_run.put(make_job(f"../客戶{index}", output))

    assert worker_run.close_and_wait()

    expected = [f"115-{sequence:06d}" for sequence in range(1, 201)]
    assert numbers_in(output) == expected
    files = sorted(f"{number}{suffix}" for number in expected for suffix in (".pdf", ".png"))
    assert sorted(os.listdir(output)) == files
    assert [read_receipt(output / f"{number}.pdf")["job"]["買受人"] for number in expected] == [
        f"../客戶{index}" for index in range(200)
    ]
    assert os.listdir(output.parent) == ["新資料夾"], "a typed buyer must never become a path"
    assert {job.state for job in registered(folders)} == {"issued"}
    assert [(outcome.state, outcome.number) for outcome in worker_run.outcomes] == [("issued", n) for n in expected]
    assert not worker_run.busy.is_set()


def test_a_worker_killed_during_a_job_is_replaced_and_the_job_is_rendered_once(worker_run, folders, tmp_path):
    output = tmp_path / "out"
    worker_run.put(make_job(HANG_BUYER, output, quantities=(BIG_QUANTITY,), unit_prices=(-3,)))
    worker_run.put(make_job("next", output))
    marker = tmp_path / "hang-marker"
    assert os.environ[HANG_MARKER_VARIABLE] == str(marker)
    wait_for(lambda: marker.exists() and marker.read_text(), "the worker to hang in the first job")
    assert worker_run.busy.is_set()

    os.kill(int(marker.read_text()), KILL)
    worker_run.put(make_job("after the kill", output))

    assert worker_run.close_and_wait()
    assert numbers_in(output) == ["115-000001", "115-000002", "115-000003"]
    redone = read_receipt(output / "115-000001.pdf")["job"]
    assert (redone["買受人"], redone["數量"], redone["單件價格"]) == (HANG_BUYER, [BIG_QUANTITY], [-3])
    later = [read_receipt(output / f"115-00000{sequence}.pdf")["job"]["買受人"] for sequence in (2, 3)]
    assert later == ["next", "after the kill"]
    assert [(job.state, job.attempts) for job in registered(folders)] == [("issued", 2), ("issued", 1), ("issued", 1)]
    assert not worker_run.busy.is_set()
    assert "stopped (exit code" in (folders.log / "host.log").read_text(encoding="utf-8")


def test_a_worker_killed_while_waiting_for_jobs_is_replaced_and_takes_the_next_ones(worker_run, folders, tmp_path):
    worker_log = folders.log / "worker.log"
    wait_for(lambda: worker_log.exists() and "worker started" in worker_log.read_text(encoding="utf-8"), "the worker")
    first_worker = worker_run.supervisor.worker_pid
    time.sleep(0.5)  # into its wait for a job

    os.kill(first_worker, KILL)
    wait_for(lambda: worker_run.supervisor.worker_pid != first_worker, "a new worker")
    output = tmp_path / "out"
    worker_run.put(make_job("甲", output))
    worker_run.put(make_job("乙", output))

    assert worker_run.close_and_wait()
    assert numbers_in(output) == ["115-000001", "115-000002"]


def test_a_job_for_an_unwritable_folder_is_kept_and_the_busy_event_cleared(worker_run, folders, tmp_path):
    in_the_way = tmp_path / "a file"
    in_the_way.write_text("not a folder")
    job = make_job("小明", in_the_way / "收據", quantities=(BIG_QUANTITY, 1), unit_prices=(7, 0))
    worker_run.put(job)

    wait_for(lambda: registered(folders, "failed"), "the job to be set aside")
    wait_for(lambda: not worker_run.busy.is_set(), "the busy event to clear", timeout=5)
    [kept] = registered(folders, "failed")
    assert kept.job == job and kept.failure == ("folder_uncreatable", str(in_the_way / "收據"))
    output = tmp_path / "out"
    worker_run.put(make_job("next", output))

    assert worker_run.close_and_wait()
    assert numbers_in(output) == ["115-000002"]
    assert [(outcome.state, outcome.failure and outcome.failure.kind) for outcome in worker_run.outcomes] == [
        ("failed", "folder_uncreatable"),
        ("issued", None),
    ]
    assert worker_run.outcomes[1].total == 1300
    log = (folders.log / "worker.log").read_text(encoding="utf-8")
    assert f"receipt job {kept.id} failed (folder_uncreatable" in log
    assert f"receipt number 115-000001 stays with job {kept.id}" in log


def test_a_job_that_kills_its_worker_every_time_is_set_aside_and_the_jobs_after_it_are_made(
    worker_run, folders, tmp_path
):
    output = tmp_path / "out"
    for buyer in (KILLING_BUYER, "甲", "乙"):
        worker_run.put(make_job(buyer, output))

    assert worker_run.close_and_wait()

    assert [(job.state, job.attempts) for job in registered(folders)] == [
        ("failed", MAX_ATTEMPTS),
        ("issued", 1),
        ("issued", 1),
    ]
    assert numbers_in(output) == ["115-000002", "115-000003"]
    assert f"stopped {MAX_ATTEMPTS} times while rendering this job" in registered(folders)[0].failure[1]

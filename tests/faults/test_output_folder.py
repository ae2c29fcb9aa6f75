"""The output folder read-only for a while, then full: jobs are set aside with the reason, the
busy event is cleared, later jobs succeed, nothing half-written stays, and a retry renders the set
aside jobs under the numbers they had."""

import os

from dudizirivo.receipts.retry_option import RETRY_FAILED_OPTION, retry_command
from tests.host.jobs import make_job
from tests.host.registered import registered
from tests.support.running_host import host_environment, run_host

from .jobs_done import consecutive, receipt_files, receipt_numbers, wait_for
from .tmpfs import mounted_tmpfs

# Room for one receipt (about 100 kB with its preview) and part of a second.
DISK_FULL_SIZE = "150k"


def test_a_read_only_folder_sets_jobs_aside_until_it_is_writable_and_a_retry_renders_them(
    start_worker, folders, tmp_path
):
    with mounted_tmpfs(tmp_path / "out", "4m") as output:
        output.set_read_only(True)
        run = start_worker()
        refused = [make_job(f"唯讀{index}", output.path) for index in range(2)]
        for job in refused:
            run.put(job)
        wait_for(lambda: len(registered(folders, "failed")) == 2, "both jobs set aside")
        wait_for(lambda: not run.busy.is_set(), "the busy event to clear", timeout=5)

        output.set_read_only(False)
        run.put(make_job("可寫", output.path))
        assert run.close_and_wait()

        assert receipt_numbers(output.path) == ["115-000003"]
        log = (folders.log / "worker.log").read_text(encoding="utf-8")
        assert log.count("Read-only file system") == 2 and all(
            retry_command(number) in log for number in consecutive(2)
        )
        assert [job.job for job in registered(folders, "failed")] == refused

        retry = run_host(host_environment(folders, output.path), RETRY_FAILED_OPTION)

        assert retry.returncode == 0, retry.stderr
        assert "已把 2 張未能產生的收據重新排入" in retry.stderr
        assert sorted(os.listdir(output.path)) == receipt_files(consecutive(3)), "the numbers they kept are used"
        assert [job.state for job in registered(folders)] == ["issued"] * 3


def test_a_full_disk_sets_the_job_aside_and_leaves_no_half_written_file(start_worker, folders, tmp_path):
    with mounted_tmpfs(tmp_path / "out", DISK_FULL_SIZE) as output:
        run = start_worker()
        jobs = [make_job(f"滿{index}", output.path) for index in range(3)]
        for job in jobs:
            run.put(job)
        assert run.close_and_wait()

        made = receipt_numbers(output.path)
        assert made == consecutive(len(made)) and 0 < len(made) < len(jobs)
        assert sorted(os.listdir(output.path)) == receipt_files(made), "only whole receipts, no partial files"
        for number in made:
            assert (output.path / f"{number}.pdf").read_bytes().rstrip().endswith(b"%%EOF")
        kept = registered(folders, "failed")
        assert [job.job for job in kept] == jobs[len(made) :]
        assert all(job.failure[0] == "disk_full" and "No space left on device" in job.failure[1] for job in kept)
        assert [outcome.failure.kind for outcome in run.outcomes if outcome.failure] == ["disk_full"] * len(kept)
        log = (folders.log / "worker.log").read_text(encoding="utf-8")
        assert log.count("No space left on device") == len(kept)
        assert not run.busy.is_set()

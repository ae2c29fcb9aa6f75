"""The busy event "get_receipt" after a press whose job no worker can take: the window sets it as it
hands the job over, and the host must clear it, or every later press would be dropped."""

from dudizirivo.files.folders import Folders
from dudizirivo.receipts.rendering import RENDERER_VARIABLE
from tests.host.jobs import make_job
from tests.host.registered import registered
from tests.host.worker_run import WorkerRun

from .jobs_done import receipt_numbers, wait_for
from .tmpfs import mounted_tmpfs

# Named, never imported: importing it ends the process.
DYING_RENDERER = "tests.host.renderer_that_kills_its_worker:render_receipt"


def press(run: WorkerRun, job: dict) -> None:
    """What the window does on a press while the worker is not busy."""
    run.busy.set()
    run.put(job)


def test_a_job_the_full_register_cannot_take_clears_the_busy_event_until_space_returns(tmp_path, real_renderer):
    output = tmp_path / "out"
    with mounted_tmpfs(tmp_path / "disk", "16m") as disk:
        run = WorkerRun(Folders(data=disk.path / "data", config=tmp_path / "config", log=tmp_path / "log"))
        try:
            press(run, make_job("客戶0", output))
            wait_for(lambda: len(receipt_numbers(output)) == 1 and not run.busy.is_set(), "the first receipt")
            disk.fill()

            press(run, make_job("客戶1", output))
            wait_for(lambda: run.notices, "the notice that the job is kept")
            wait_for(lambda: not run.busy.is_set(), "the busy event to clear")
            disk.empty()

            assert run.close_and_wait()
        finally:
            run.stop()
    assert len(receipt_numbers(output)) == 2
    assert not run.busy.is_set()


def test_a_job_handed_over_after_the_worker_was_given_up_clears_the_busy_event(
    start_worker, folders, tmp_path, monkeypatch
):
    monkeypatch.setenv(RENDERER_VARIABLE, DYING_RENDERER)
    run = start_worker()
    wait_for(lambda: run.supervisor.gave_up, "the supervisor to give up on the worker")

    press(run, make_job("客戶", tmp_path / "out"))

    wait_for(lambda: not run.busy.is_set(), "the busy event to clear")
    assert [job.state for job in registered(folders)] == ["pending"], "kept for the next start"

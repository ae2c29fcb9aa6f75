"""The worker, the command line and a backup use the register at the same time."""

from dudizirivo.register.store import ReceiptStore
from tests.faults.jobs_done import consecutive, wait_for
from tests.host import fake_renderer
from tests.host.jobs import make_job
from tests.host.registered import registered

from .command_line_run import run_receipts

JOBS = 80


def test_the_command_line_lists_voids_and_backs_up_while_the_worker_writes_receipts(
    folders, worker_run, tmp_path, monkeypatch
):
    monkeypatch.setenv(fake_renderer.RENDER_DELAY_VARIABLE, "0.01")
    output = tmp_path / "out"
    for index in range(JOBS):
        worker_run.put(make_job(f"客戶{index}", output))
    wait_for(lambda: registered(folders, "issued"), "the first receipt")

    listed = run_receipts(folders, "list", "--json")
    voided = run_receipts(folders, "void", "115-000001", "--reason", "測試")
    backed_up = run_receipts(folders, "backup", "--to", tmp_path / "backup.db")

    assert worker_run.close_and_wait()
    assert (listed.returncode, voided.returncode, backed_up.returncode) == (0, 0, 0), voided.stderr + backed_up.stderr
    states = [(job.number, job.state) for job in registered(folders)]
    assert states == [("115-000001", "void")] + [(number, "issued") for number in consecutive(JOBS - 1, first=2)]
    with ReceiptStore(tmp_path / "backup.db") as backup:
        assert 1 <= backup.count_receipts() <= JOBS

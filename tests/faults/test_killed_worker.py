"""The receipt worker SIGKILLed at random moments while it works through many jobs."""

import os
import random
import time

from dudizirivo.processes.supervisor import MAX_RESTARTS
from dudizirivo.receipts.rendering import RENDERER_VARIABLE
from tests.host import fake_renderer
from tests.host.fake_renderer import read_receipt
from tests.host.jobs import make_job
from tests.host.registered import registered
from tests.host.worker_run import KILL

from .jobs_done import consecutive, receipt_files, receipt_numbers, wait_for

JOBS = 60
# A worker stopping once more within a minute makes the supervisor give up, as it should.
KILLS = MAX_RESTARTS
RENDER_S = 0.02


def test_every_job_becomes_exactly_one_receipt_whatever_moment_the_worker_dies(
    start_worker, folders, tmp_path, monkeypatch
):
    # The stand-in renderer writes each job into its files, so that each receipt names its job.
    monkeypatch.setenv(RENDERER_VARIABLE, fake_renderer.STAND_IN)
    monkeypatch.setenv(fake_renderer.RENDER_DELAY_VARIABLE, str(RENDER_S))
    seed = random.randrange(2**32)
    chance = random.Random(seed)
    output = tmp_path / "out"
    run = start_worker()
    for index in range(JOBS):
        run.put(make_job(f"客戶{index}", output))

    for _ in range(KILLS):
        # Progress first, so that no job is killed in so often that it is set aside.
        made = len(receipt_numbers(output))
        wait_for(lambda made=made: len(receipt_numbers(output)) > made, "a receipt from the current worker")
        worker = run.supervisor.worker_pid
        # Anywhere in the next two jobs: number, journal update, render, renames, or between jobs.
        time.sleep(chance.uniform(0, 2 * RENDER_S))
        os.kill(worker, KILL)
        wait_for(lambda worker=worker: run.supervisor.worker_pid != worker, "a new worker")

    assert run.close_and_wait(), f"seed {seed}"
    numbers = consecutive(JOBS)
    assert sorted(os.listdir(output)) == receipt_files(numbers), f"seed {seed}"
    buyers = [read_receipt(output / f"{number}.pdf")["job"]["買受人"] for number in numbers]
    assert buyers == [f"客戶{index}" for index in range(JOBS)], f"seed {seed}"
    assert [(job.state, job.number) for job in registered(folders)] == [("issued", number) for number in numbers]
    assert not run.busy.is_set()

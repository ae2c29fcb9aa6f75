"""kill -9 of the host, its worker and a void at real moments, then a restart: the register and the
receipt files must agree and nothing may be lost, issued twice or left half-written."""

import os
import random
import signal
import subprocess
import sys
import time
from pathlib import Path

import pytest

from dudizirivo.receipts.rendering import RENDERER_VARIABLE
from tests.faults import slow_renderer
from tests.faults.invariants import violations
from tests.host.jobs import make_job
from tests.host.stand_in_window import PACED, ledger_buyers, paced_settings
from tests.host.worker_run import WorkerRun
from tests.support.process_tree import alive, children, is_receipt_worker, kill
from tests.support.running_host import HOST_COMMAND, REPOSITORY, host_environment, run_host

# Never imported here: its import ends the process, as a crashing native library would.
DYING_RENDERER = "tests.host.renderer_that_kills_its_worker:render_receipt"
# How soon a worker must notice that its host is gone.
WORKER_STOP_S = 5.0
START_S = 60.0


def start_host(environment) -> subprocess.Popen:
    return subprocess.Popen(
        HOST_COMMAND, cwd=REPOSITORY, env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL
    )


def worker_of(host: subprocess.Popen) -> int:
    deadline = time.monotonic() + START_S
    while time.monotonic() < deadline:
        workers = [pid for pid in children(host.pid) if is_receipt_worker(pid)]
        if workers:
            return workers[0]
        time.sleep(0.05)
    raise TimeoutError("the host started no receipt worker")


def wait_for_pdfs(folder, count: int) -> None:
    deadline = time.monotonic() + START_S
    while len(list(folder.glob("*.pdf"))) < count:
        assert time.monotonic() < deadline, f"fewer than {count} receipts in {folder}"
        time.sleep(0.02)


def wait_for(condition, process: subprocess.Popen) -> None:
    deadline = time.monotonic() + START_S
    while not condition():
        assert process.poll() is None and time.monotonic() < deadline, "the moment to kill never came"
        time.sleep(0.005)


def process_state(pid: int) -> str:
    """R, S, T (stopped)… from /proc; a signal takes effect when its process next runs."""
    return Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[0]


def restart_to_the_end(folders, output) -> subprocess.CompletedProcess:
    finished = run_host(host_environment(folders, output, jobs=0))
    assert "Traceback" not in finished.stderr, finished.stderr
    return finished


@pytest.fixture
def paced_host(folders, tmp_path, real_renderer):
    output, ledger = tmp_path / "out", tmp_path / "ledger.txt"

    def environment(count: int, pace_s: float, **extra):
        paced = paced_settings(count, pace_s, "客戶-", ledger)
        return host_environment(folders, output, window=PACED, **paced, **extra)

    return output, ledger, environment


def test_a_worker_stops_with_its_killed_host_and_the_next_start_finishes_every_job(folders, paced_host):
    output, ledger, environment = paced_host
    host = start_host(environment(60, 0.01, **{RENDERER_VARIABLE: slow_renderer.STAND_IN}))
    worker = worker_of(host)
    wait_for_pdfs(output, 3)
    kill(host.pid)
    host.wait()

    deadline = time.monotonic() + WORKER_STOP_S
    while alive(worker) and time.monotonic() < deadline:
        time.sleep(0.05)
    assert not alive(worker), "the worker went on after its host was killed"
    files_after_stop = sorted(path.name for path in output.iterdir())
    time.sleep(1.0)
    assert sorted(path.name for path in output.iterdir()) == files_after_stop

    finished = restart_to_the_end(folders, output)
    handed_over = ledger_buyers(ledger)
    assert finished.returncode == 0, finished.stderr
    # The last job may have been on its way from the window when the host was killed.
    assert violations(folders.data, [output], handed_over[:-1], in_doubt=handed_over[-1:]) == []


def test_a_new_start_renders_nothing_while_a_worker_of_an_earlier_start_lives(folders, paced_host):
    output, ledger, environment = paced_host
    host = start_host(environment(40, 0.01, **{RENDERER_VARIABLE: slow_renderer.STAND_IN}))
    worker = worker_of(host)
    wait_for_pdfs(output, 2)
    # Frozen, it cannot see its host die; it lives on until it is let go.
    os.kill(worker, signal.SIGSTOP)
    wait_for(lambda: process_state(worker) == "T", host)
    kill(host.pid)
    host.wait()
    files_before = sorted(path.name for path in output.iterdir())

    second = start_host(host_environment(folders, output, jobs=0))
    time.sleep(3.0)
    assert sorted(path.name for path in output.iterdir()) == files_before, "rendered beside the earlier worker"
    os.kill(worker, signal.SIGCONT)

    assert second.wait(START_S) == 0
    assert not alive(worker)
    handed_over = ledger_buyers(ledger)
    assert violations(folders.data, [output], handed_over[:-1], in_doubt=handed_over[-1:]) == []


def test_a_void_killed_at_any_moment_is_undone_by_the_next_start(folders, paced_host):
    output, ledger, environment = paced_host
    assert run_host(environment(8, 0)).returncode == 0
    numbers = sorted(path.stem for path in output.glob("*.pdf"))
    slow = {RENDERER_VARIABLE: slow_renderer.STAND_IN, slow_renderer.PAUSE_VARIABLE: "0.2"}
    voids = host_environment(folders, output, **slow)
    moments = random.Random(7)
    for index, number in enumerate(numbers[:6]):
        void = subprocess.Popen(
            [sys.executable, "-m", "dudizirivo", "receipts", "void", number, "--reason", f"退貨{number}"],
            cwd=REPOSITORY,
            env=voids,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        if index % 2:
            # Anywhere from the command's start to the end of its render.
            time.sleep(moments.uniform(0.2, 1.0))
        else:
            # While its half-written files lie in the folder.
            wait_for(lambda number=number: any(output.glob(f".{number}.partial*")), void)
            time.sleep(moments.uniform(0, 0.15))
        kill(void.pid)
        void.wait()
    # As a reprint killed while it wrote a missing file again leaves it: no job waits on that number.
    (output / f".{numbers[7]}.partial.pdf").write_bytes(b"%PDF-1.5 half")

    finished = restart_to_the_end(folders, output)
    assert finished.returncode == 0, finished.stderr
    assert violations(folders.data, [output], ledger_buyers(ledger)) == []


def test_voids_of_one_receipt_at_once_take_turns_and_the_second_is_refused(folders, paced_host):
    output, ledger, environment = paced_host
    assert run_host(environment(3, 0)).returncode == 0
    slow = host_environment(folders, output, **{RENDERER_VARIABLE: slow_renderer.STAND_IN})
    for number in sorted(path.stem for path in output.glob("*.pdf")):
        commands = [
            subprocess.Popen(
                [sys.executable, "-m", "dudizirivo", "receipts", "void", number, "--reason", reason],
                cwd=REPOSITORY,
                env=slow,
                stdout=subprocess.PIPE,
                stderr=subprocess.PIPE,
                text=True,
            )
            for reason in ("客戶退貨", "開錯金額")
        ]
        refusals = [command.communicate(timeout=60)[1] for command in commands]
        results = [(command.returncode, refusal) for command, refusal in zip(commands, refusals)]
        assert sorted(code for code, _ in results) == [0, 1], results
        [refusal] = [text for code, text in results if code == 1]
        assert "已經作廢" in refusal, refusal
        winner, loser = ("客戶退貨", "開錯金額") if results[0][0] == 0 else ("開錯金額", "客戶退貨")
        shown = subprocess.run(
            [sys.executable, "-m", "dudizirivo", "receipts", "show", number, "--json"],
            cwd=REPOSITORY,
            env=slow,
            capture_output=True,
            text=True,
        )
        assert f'"void_reason": "{winner}"' in shown.stdout
        pdf_text = subprocess.run(["pdftotext", str(output / f"{number}.pdf"), "-"], capture_output=True, text=True)
        assert winner in pdf_text.stdout and loser not in pdf_text.stdout
    assert violations(folders.data, [output], ledger_buyers(ledger)) == []


def test_a_worker_that_keeps_dying_is_told_as_critical_with_the_receipts_waiting(folders, tmp_path, monkeypatch):
    monkeypatch.setenv(RENDERER_VARIABLE, DYING_RENDERER)
    run = WorkerRun(folders)
    try:
        run.put(make_job("小明", tmp_path / "out"))
        assert not run.close_and_wait()
    finally:
        run.stop()
    [notice] = [notice for notice in run.notices if notice.urgency == "critical"]
    assert notice.summary == "收據暫時無法輸出" and "1 張" in notice.body and "重新開啟" in notice.body

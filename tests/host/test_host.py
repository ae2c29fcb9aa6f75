"""The whole program, ``python -m dudizirivo``, run as a process."""

import os
import pathlib
import shutil
import signal
import subprocess
import sys

import pytest

from dudizirivo.first_run import SETUP_WINDOW_VARIABLE
from dudizirivo.folder_rules import CONFIG_DIR_VARIABLE, DATA_DIR_VARIABLE
from dudizirivo.rendering import RENDERER_VARIABLE
from dudizirivo.window import WINDOW_VARIABLE

from . import fake_renderer, stand_in_window
from .registered import registered
from .stand_in_window import JOB_COUNT_VARIABLE, OUTPUT_VARIABLE

REPOSITORY = pathlib.Path(__file__).resolve().parents[2]
HOST_TIMEOUT_S = 120
WINDOW_TITLE = "dudizirivo"
# Named, never imported: importing it ends the process.
DYING_RENDERER = f"{__package__}.renderer_that_kills_its_worker"


def host_environment(folders, output, *, jobs=0, window=f"{stand_in_window.__name__}:queue_jobs_and_close", **extra):
    environment = os.environ | {
        DATA_DIR_VARIABLE: str(folders.data),
        CONFIG_DIR_VARIABLE: str(folders.config),
        "DUDIZIRIVO_LOG_DIR": str(folders.log),
        SETUP_WINDOW_VARIABLE: f"{__package__}.stand_in_setup_window",
        JOB_COUNT_VARIABLE: str(jobs),
        OUTPUT_VARIABLE: str(output),
        **extra,
    }
    if window:
        environment[WINDOW_VARIABLE] = window
    return environment


def run_host(environment):
    return subprocess.run(
        [sys.executable, "-m", "dudizirivo"],
        cwd=REPOSITORY,
        env=environment,
        capture_output=True,
        text=True,
        timeout=HOST_TIMEOUT_S,
    )


def test_closing_the_window_with_jobs_queued_renders_them_all_before_the_host_exits(folders, tmp_path):
    output = tmp_path / "out"
    environment = host_environment(folders, output, jobs=25, **{fake_renderer.RENDER_DELAY_VARIABLE: "0.05"})

    finished = run_host(environment)

    assert finished.returncode == 0, finished.stderr
    assert len(list(output.glob("*.pdf"))) == 25
    assert {job.state for job in registered(folders)} == {"issued"}
    assert (folders.log / "host.log").read_text(encoding="utf-8").count(": issued 115-") == 25, "every outcome"
    assert folders.seller_profile.is_file(), "the seller profile is created on first run"


def test_a_worker_that_keeps_dying_is_given_up_and_the_queued_jobs_wait_for_the_next_start(folders, tmp_path):
    output = tmp_path / "out"
    dying = host_environment(folders, output, jobs=3, **{RENDERER_VARIABLE: DYING_RENDERER})

    given_up = run_host(dying)

    assert given_up.returncode == 1
    assert "the receipt worker stopped 6 times" in given_up.stderr
    assert len(registered(folders, "pending")) == 3
    assert not output.exists()

    next_start = run_host(host_environment(folders, output))

    assert next_start.returncode == 0, next_start.stderr
    assert sorted(path.stem for path in output.glob("*.pdf")) == ["115-000001", "115-000002", "115-000003"]


@pytest.mark.skipif(not os.environ.get("DISPLAY"), reason="needs an X display (run the tests under xvfb-run)")
@pytest.mark.skipif(not shutil.which("xdotool"), reason="needs xdotool to see the window appear")
def test_ctrl_c_closes_the_real_window_and_the_host_exits_cleanly(folders, tmp_path):
    host = subprocess.Popen(
        [sys.executable, "-m", "dudizirivo"],
        cwd=REPOSITORY,
        env=host_environment(folders, tmp_path / "out", window=None),
        stdout=subprocess.PIPE,
        stderr=subprocess.PIPE,
        text=True,
    )
    try:
        subprocess.run(
            ["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{WINDOW_TITLE}$"],
            check=True,
            capture_output=True,
            timeout=60,
        )
        host.send_signal(signal.SIGINT)
        _, errors = host.communicate(timeout=30)
    finally:
        host.kill()

    assert host.returncode == 0, errors
    assert "Traceback" not in errors
    host_log = (folders.log / "host.log").read_text(encoding="utf-8")
    assert "the window closed" in host_log and "all receipts done" in host_log
    assert not (folders.log / "errors.log").exists(), "the window logged errors while closing"


def test_a_second_copy_says_so_and_leaves_the_first_alone(folders, tmp_path):
    from dudizirivo.single_instance import only_instance

    environment = host_environment(folders, tmp_path / "out", jobs=1) | {"DISPLAY": ""}
    with only_instance(folders.instance_lock):
        second = run_host(environment)

    assert second.returncode == 1
    assert "已經在執行中" in second.stderr
    assert not (tmp_path / "out").exists(), "the second copy must not take or render jobs"


def test_a_damaged_register_stops_the_start_with_a_message_and_is_left_alone(folders, tmp_path):
    folders.data.mkdir(parents=True)
    folders.receipt_store.write_bytes(b"not a database at all" * 100)

    refused = run_host(host_environment(folders, tmp_path / "out", jobs=1) | {"DISPLAY": ""})

    assert refused.returncode == 1
    assert f"收據資料庫 {folders.receipt_store} 已損壞" in refused.stderr and "Traceback" not in refused.stderr
    assert folders.receipt_store.read_bytes() == b"not a database at all" * 100
    assert not (tmp_path / "out").exists()

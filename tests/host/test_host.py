"""The whole program, ``python -m dudizirivo``, run as a process."""

from dudizirivo.receipts.rendering import RENDERER_VARIABLE
from tests.support.running_host import host_environment, run_host

from . import fake_renderer
from .registered import registered

# Named, never imported: importing it ends the process.
DYING_RENDERER = f"{__package__}.renderer_that_kills_its_worker:render_receipt"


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


def test_a_second_copy_says_so_and_leaves_the_first_alone(folders, tmp_path):
    from dudizirivo.processes.single_instance import only_instance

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

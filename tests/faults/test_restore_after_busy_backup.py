"""A backup taken while the program writes a burst of receipts is a register that can be restored: it
holds the register's invariants once in place, and the next start finishes the receipts it still
had waiting without giving any of them a number an earlier receipt has."""

import contextlib
import sqlite3
import subprocess

from dudizirivo.receipts.rendering import RENDERER_VARIABLE
from dudizirivo.register.store import ReceiptStore, number_order
from tests.faults import slow_renderer
from tests.faults.invariants import violations
from tests.faults.jobs_done import wait_for
from tests.host.registered import registered
from tests.host.stand_in_window import PACED, paced_settings
from tests.register.command_line_run import run_receipts
from tests.support.running_host import HOST_COMMAND, HOST_TIMEOUT_S, REPOSITORY, host_environment, run_host

# Handed over quicker than the slowed renderer makes them: the backup finds receipts on their way.
BURST = 30
PACE_S = 0.01
RENDER_PAUSE_S = "0.1"
# No screen: a message at exit goes to standard error instead of a message box.
NO_SCREEN = {"DISPLAY": ""}


def numbers_of(path) -> list[str]:
    with contextlib.closing(sqlite3.connect(f"{path.resolve().as_uri()}?mode=ro", uri=True)) as register:
        return [number for (number,) in register.execute("SELECT number FROM jobs WHERE number IS NOT NULL")]


def test_a_backup_made_during_a_burst_restores_to_a_sound_register_and_the_next_start_finishes_it(
    folders, tmp_path, real_renderer
):
    output, usb = tmp_path / "out", tmp_path / "隨身碟"
    usb.mkdir()
    paced = paced_settings(BURST, PACE_S, "客戶-", tmp_path / "ledger.txt")
    slow = {RENDERER_VARIABLE: slow_renderer.STAND_IN, slow_renderer.PAUSE_VARIABLE: RENDER_PAUSE_S}
    environment = host_environment(folders, output, window=PACED, **paced, **slow) | NO_SCREEN
    host = subprocess.Popen(
        HOST_COMMAND, cwd=REPOSITORY, env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True
    )
    wait_for(lambda: len(list(output.glob("*.pdf"))) >= 3, "the first receipts")

    made = run_receipts(folders, "backup", "--to", usb, renderer=None)
    _, host_errors = host.communicate(timeout=HOST_TIMEOUT_S)

    assert (host.returncode, made.returncode) == (0, 0), host_errors + made.stderr
    [backup] = usb.iterdir()
    last_at_close = max(numbers_of(folders.receipt_store), key=number_order)

    restored = run_receipts(folders, "restore", backup, "--force", renderer=None)

    assert restored.returncode == 0, restored.stderr
    assert violations(folders.data, [output]) == []
    kept_numbers = numbers_of(folders.receipt_store)
    with ReceiptStore(folders.receipt_store) as register:
        register.check_sound()
        waiting = register.count_receipts() - len(registered(folders, "issued"))
    assert waiting > 0, "the backup was taken while receipts were on their way"

    next_start = run_host(host_environment(folders, output, jobs=1) | NO_SCREEN)

    assert next_start.returncode == 0, next_start.stderr
    jobs = registered(folders)
    assert {job.state for job in jobs} == {"issued"}
    numbers = [job.number for job in jobs]
    assert len(set(numbers)) == len(numbers)
    given_now = set(numbers) - set(kept_numbers)
    assert len(given_now) >= 1 and all(number_order(number) > number_order(last_at_close) for number in given_now)

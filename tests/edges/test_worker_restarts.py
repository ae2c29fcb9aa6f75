"""The supervisor's limit on restarts, counted in what the workers themselves wrote: the message
that reports the limit is built from the same constant, so it cannot show an off-by-one."""

from dudizirivo.files.logs import WORKER_LOG
from dudizirivo.receipts.rendering import RENDERER_VARIABLE
from tests.support.running_host import host_environment, run_host

# Named, never imported: importing it ends the process.
DYING_RENDERER = "tests.host.renderer_that_kills_its_worker:render_receipt"
# The first worker and five restarts within the minute; then the host gives up.
WORKER_STARTS = 6


def test_a_worker_that_dies_at_every_start_is_started_six_times_in_all(folders, tmp_path):
    dying = host_environment(folders, tmp_path / "out", jobs=1, **{RENDERER_VARIABLE: DYING_RENDERER})

    given_up = run_host(dying)

    assert given_up.returncode == 1, given_up.stderr
    log = (folders.log / WORKER_LOG).read_text(encoding="utf-8")
    assert log.count("receipt worker started") == WORKER_STARTS

"""A private CUPS scheduler for the tests, with a virtual PDF printer (cups-pdf) as its default.

The scheduler has its own configuration, spool, logs and socket in a temporary folder; clients
reach it through CUPS_SERVER=<socket>. cups-pdf reads /etc/cups/cups-pdf-<instance>.conf for a
queue whose device is cups-pdf:/<instance> (the folder is built into it), so each scheduler writes
an instance file of its own there, naming its output folder, and removes it when it stops. Both
cups-pdf and lpadmin need root, which the tests have.
"""

from __future__ import annotations

import contextlib
import os
import shutil
import subprocess
import tempfile
import time
from collections.abc import Iterator
from dataclasses import dataclass
from pathlib import Path

import pytest

from tests.support.processes import stop

CUPS_PDF_CONFIG_FOLDER = Path("/etc/cups")
CUPS_PDF_PPD = Path("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")
QUEUE_NAME = "ReceiptPDF"
START_TIMEOUT_S = 20
PRINT_TIMEOUT_S = 60
POLL_S = 0.1

_CUPSD_CONF = """\
Listen {socket}
LogLevel info
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
"""

_CUPS_FILES_CONF = """\
ServerRoot {root}/conf
RequestRoot {root}/spool
CacheDir {root}/cache
StateDir {root}/state
TempDir {root}/tmp
AccessLog {root}/log/access_log
ErrorLog {root}/log/error_log
PageLog {root}/log/page_log
Printcap {root}/printcap
ServerBin /usr/lib/cups
DataDir /usr/share/cups
"""

_CUPS_PDF_CONF = """\
Out {output}
AnonDirName {output}
Spool {root}/tmp/cups-pdf
Log {root}/log
"""


def missing_parts() -> list[str]:
    """What this machine lacks to run the scheduler (scripts/setup.sh installs all of it)."""
    missing = [tool for tool in ("cupsd", "lp", "lpadmin", "lpstat") if shutil.which(tool) is None]
    if not CUPS_PDF_PPD.is_file():
        missing.append(str(CUPS_PDF_PPD))
    return missing


@dataclass(frozen=True)
class PrintServer:
    socket: Path
    output: Path
    error_log: Path

    @property
    def environment(self) -> dict[str, str]:
        return {"CUPS_SERVER": str(self.socket)}

    def printed(self) -> list[Path]:
        return sorted(self.output.glob("*.pdf"))

    def wait_for_printed(self, count: int = 1, timeout: float = PRINT_TIMEOUT_S) -> list[Path]:
        """The PDFs cups-pdf wrote, once there are `count` complete ones."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            done = [pdf for pdf in self.printed() if _complete_pdf(pdf)]
            if len(done) >= count:
                return done
            time.sleep(POLL_S)
        log = self.error_log.read_text(errors="replace") if self.error_log.exists() else "(no log)"
        raise AssertionError(f"cups-pdf wrote {self.printed()} within {timeout} s; scheduler log:\n{log}")


@contextlib.contextmanager
def print_server(*, with_default_printer: bool = True) -> Iterator[PrintServer]:
    """Runs a private scheduler until the block ends; with a cups-pdf queue as default printer."""
    # cupsd runs its filters as the unprivileged user lp, which must reach these folders.
    root = Path(tempfile.mkdtemp(prefix="dudizirivo-cups-"))
    root.chmod(0o755)
    for name in ("conf", "spool", "cache", "state", "tmp", "log", "out"):
        (root / name).mkdir()
    for name in ("spool", "tmp", "out"):
        (root / name).chmod(0o777)
    server = PrintServer(socket=root / "cups.sock", output=root / "out", error_log=root / "log" / "error_log")
    (root / "conf" / "cupsd.conf").write_text(_CUPSD_CONF.format(socket=server.socket))
    (root / "conf" / "cups-files.conf").write_text(_CUPS_FILES_CONF.format(root=root))
    instance = f"dudizirivo-test-{os.getpid()}-{root.name.rsplit('-', 1)[-1]}"
    instance_config = CUPS_PDF_CONFIG_FOLDER / f"cups-pdf-{instance}.conf"
    # The scheduler writes into its own copy of the file handle.
    with (root / "log" / "cupsd.stderr").open("wb") as scheduler_errors:
        scheduler = subprocess.Popen(
            ["cupsd", "-f", "-c", str(root / "conf" / "cupsd.conf"), "-s", str(root / "conf" / "cups-files.conf")],
            stdout=subprocess.DEVNULL,
            stderr=scheduler_errors,
        )
    try:
        _wait_until_running(server, scheduler)
        if with_default_printer:
            instance_config.write_text(_CUPS_PDF_CONF.format(output=server.output, root=root))
            _client(server, "lpadmin", "-p", QUEUE_NAME, "-E", "-v", f"cups-pdf:/{instance}", "-P", str(CUPS_PDF_PPD))
            _client(server, "lpadmin", "-d", QUEUE_NAME)
        yield server
    finally:
        stop(scheduler)
        instance_config.unlink(missing_ok=True)
        shutil.rmtree(root, ignore_errors=True)


def _wait_until_running(server: PrintServer, scheduler: subprocess.Popen) -> None:
    deadline = time.monotonic() + START_TIMEOUT_S
    while time.monotonic() < deadline:
        if scheduler.poll() is not None:
            raise RuntimeError(f"cupsd exited with status {scheduler.returncode}: see {server.error_log}")
        if server.socket.exists() and "scheduler is running" in _client(server, "lpstat", "-r", check=False).stdout:
            return
        time.sleep(POLL_S)
    raise RuntimeError(f"cupsd did not answer on {server.socket} within {START_TIMEOUT_S} s")


def _client(server: PrintServer, *command: str, check: bool = True) -> subprocess.CompletedProcess:
    return subprocess.run(
        command,
        env=os.environ | server.environment | {"LC_ALL": "C"},
        capture_output=True,
        text=True,
        check=check,
        timeout=START_TIMEOUT_S,
    )


def _complete_pdf(path: Path) -> bool:
    # cups-pdf writes the file in place; it is whole once it ends with the PDF trailer.
    try:
        with path.open("rb") as pdf:
            pdf.seek(max(0, path.stat().st_size - 1024))
            return b"%%EOF" in pdf.read()
    except OSError:
        return False


@pytest.fixture
def default_printer(monkeypatch) -> Iterator[PrintServer]:
    """A private scheduler whose default printer is cups-pdf; this process and its children print
    to it."""
    yield from _scheduler_fixture(monkeypatch, with_default_printer=True)


@pytest.fixture
def no_default_printer(monkeypatch) -> Iterator[PrintServer]:
    """A private scheduler without any printer."""
    yield from _scheduler_fixture(monkeypatch, with_default_printer=False)


def _scheduler_fixture(monkeypatch, *, with_default_printer: bool) -> Iterator[PrintServer]:
    if os.geteuid() != 0:
        pytest.skip("the cups-pdf backend and lpadmin need root")
    missing = missing_parts()
    if missing:
        pytest.fail(f"CUPS parts missing: {', '.join(missing)}; run scripts/setup.sh")
    with print_server(with_default_printer=with_default_printer) as server:
        monkeypatch.setenv("CUPS_SERVER", str(server.socket))
        yield server

"""Opening a receipt with the real xdg-open, given a desktop whose default PDF viewer is a small
program that notes what it was asked to open."""

import queue
import re
import sys
import time

import pytest

from dudizirivo.shell import opening
from dudizirivo.shell.opening import OpenError, open_in_viewer

pytestmark = pytest.mark.skipif(not sys.platform.startswith("linux"), reason="xdg-open is the Linux opener")

WAIT_S = 30

VIEWER = """#!/bin/sh
printf '%s\\n' "$@" > "{record}"
"""


@pytest.fixture
def desktop(tmp_path, monkeypatch):
    """A user's desktop set-up without a desktop environment: xdg-open then reads the user's
    mimeapps.list. It needs a display variable only, not a display."""
    applications = tmp_path / "data" / "applications"
    applications.mkdir(parents=True)
    (tmp_path / "config").mkdir()
    for variable in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"):
        monkeypatch.delenv(variable, raising=False)
    monkeypatch.setenv("DISPLAY", ":0")
    monkeypatch.setenv("XDG_DATA_HOME", str(tmp_path / "data"))
    monkeypatch.setenv("XDG_DATA_DIRS", str(tmp_path / "data"))
    monkeypatch.setenv("XDG_CONFIG_HOME", str(tmp_path / "config"))
    # No browser to fall back on when no viewer is set.
    monkeypatch.setenv("BROWSER", "false")
    return tmp_path


@pytest.fixture
def viewer(desktop):
    """The default PDF viewer; returns the file where it notes its arguments."""
    record = desktop / "opened.txt"
    program = desktop / "viewer.sh"
    program.write_text(VIEWER.format(record=record))
    program.chmod(0o755)
    entry = f"[Desktop Entry]\nType=Application\nName=Viewer\nExec={program} %f\nMimeType=application/pdf;\n"
    (desktop / "data" / "applications" / "viewer.desktop").write_text(entry)
    (desktop / "config" / "mimeapps.list").write_text("[Default Applications]\napplication/pdf=viewer.desktop\n")
    return record


@pytest.fixture
def receipt(tmp_path):
    # A name with a blank and shell characters: it must reach the viewer as one argument.
    path = tmp_path / "收據 115-000042; $(x).pdf"
    path.write_bytes(b"%PDF-1.4\n%%EOF\n")
    return path


def test_the_default_viewer_gets_the_file(viewer, receipt):
    failures = queue.Queue()
    open_in_viewer(receipt, on_failure=failures.put)
    assert _wait_for_text(viewer) == f"{receipt}\n"
    assert failures.empty()


def test_no_viewer_for_pdf_is_reported(desktop, receipt):
    failures = queue.Queue()
    open_in_viewer(receipt, on_failure=failures.put)
    assert failures.get(timeout=WAIT_S) == opening.NO_VIEWER_MESSAGE.format(path=receipt)


@pytest.mark.parametrize(
    "case, message",
    [("missing file", "找不到要開啟的檔案"), ("no xdg-open", "找不到開啟檔案的程式 xdg-open")],
)
def test_what_cannot_start_is_refused_at_once(desktop, receipt, monkeypatch, case, message):
    if case == "missing file":
        receipt.unlink()
    else:
        monkeypatch.setenv("PATH", str(desktop / "empty"))
    with pytest.raises(OpenError, match=re.escape(message)):
        open_in_viewer(receipt)


def _wait_for_text(path):
    deadline = time.monotonic() + WAIT_S
    while time.monotonic() < deadline:
        if path.exists() and path.read_text().endswith("\n"):
            return path.read_text()
        time.sleep(0.05)
    raise AssertionError(f"the viewer did not note anything in {path} within {WAIT_S} s")

"""A user's desktop set-up for opening files, without a desktop environment: xdg-open then reads
the user's mimeapps.list. The default PDF viewer is a small program that notes what it was asked
to open, in `viewer` (a fixture returning that note's path)."""

import os
import time

import pytest

WAIT_S = 30

VIEWER = """#!/bin/sh
printf '%s\\n' "$@" > "{record}"
"""


@pytest.fixture
def desktop(tmp_path, monkeypatch):
    applications = tmp_path / "desktop" / "data" / "applications"
    applications.mkdir(parents=True)
    (tmp_path / "desktop" / "config").mkdir()
    for variable in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"):
        monkeypatch.delenv(variable, raising=False)
    # xdg-open needs a display variable only, not a display.
    monkeypatch.setenv("DISPLAY", os.environ.get("DISPLAY") or ":0")
    monkeypatch.setenv("XDG_DATA_HOME", str(tmp_path / "desktop" / "data"))
    monkeypatch.setenv("XDG_DATA_DIRS", str(tmp_path / "desktop" / "data"))
    monkeypatch.setenv("XDG_CONFIG_HOME", str(tmp_path / "desktop" / "config"))
    # No browser to fall back on when no viewer is set.
    monkeypatch.setenv("BROWSER", "false")
    return tmp_path / "desktop"


@pytest.fixture
def viewer(desktop):
    record = desktop / "opened.txt"
    program = desktop / "viewer.sh"
    program.write_text(VIEWER.format(record=record))
    program.chmod(0o755)
    entry = f"[Desktop Entry]\nType=Application\nName=Viewer\nExec={program} %f\nMimeType=application/pdf;\n"
    (desktop / "data" / "applications" / "viewer.desktop").write_text(entry)
    (desktop / "config" / "mimeapps.list").write_text("[Default Applications]\napplication/pdf=viewer.desktop\n")
    return record


def opened_by_viewer(record) -> str:
    """What the viewer was asked to open, once it has noted it."""
    deadline = time.monotonic() + WAIT_S
    while time.monotonic() < deadline:
        if record.exists() and record.read_text().endswith("\n"):
            return record.read_text()
        time.sleep(0.05)
    raise AssertionError(f"the viewer did not note anything in {record} within {WAIT_S} s")

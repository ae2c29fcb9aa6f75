"""Opening a receipt with the real xdg-open, given a desktop whose default PDF viewer is a small
program that notes what it was asked to open."""

import os
import queue
import re
import sys

import pytest

from dudizirivo.shell import opening
from dudizirivo.shell.opening import OpenError, open_and_wait, open_in_viewer
from tests.support.desktop import opened_by_viewer

pytestmark = pytest.mark.skipif(not sys.platform.startswith("linux"), reason="xdg-open is the Linux opener")


@pytest.fixture
def receipt(tmp_path):
    # A name with a blank and shell characters: it must reach the viewer as one argument.
    path = tmp_path / "收據 115-000042; $(x).pdf"
    path.write_bytes(b"%PDF-1.4\n%%EOF\n")
    return path


def test_the_default_viewer_gets_the_file(viewer, receipt):
    failures = queue.Queue()
    open_in_viewer(receipt, on_failure=failures.put)
    assert opened_by_viewer(viewer) == f"{receipt}\n"
    assert failures.empty()


def test_no_viewer_for_pdf_is_reported(desktop, receipt):
    failures = queue.Queue()
    open_in_viewer(receipt, on_failure=failures.put)
    assert failures.get(timeout=30) == opening.NO_VIEWER_MESSAGE.format(path=receipt)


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


def test_waiting_for_the_opener_refuses_its_failure_and_takes_one_still_running_as_opened(
    fake_opener, receipt, tmp_path
):
    fake_opener("exit 3")
    with pytest.raises(OpenError) as refused:
        open_and_wait(receipt)
    assert str(refused.value) == opening.NO_VIEWER_MESSAGE.format(path=receipt)

    # xdg-open without a desktop environment runs the viewer itself until it is closed.
    fake_opener("exec sleep 60")
    open_and_wait(receipt, report_s=0.5)
    pid = int((tmp_path / "fake-opener" / "pid").read_text())
    os.kill(pid, 0)  # still running: it was not waited for to its end

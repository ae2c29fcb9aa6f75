"""Printing through a real, private CUPS scheduler whose default printer is cups-pdf."""

import re
import subprocess

import pytest

from dudizirivo.shell import printing
from dudizirivo.shell.printing import PrintError, print_pdf
from tests.render.receipts import SELLER, receipt_job, stamp_red_pixels
from tests.support.cups import QUEUE_NAME


@pytest.fixture
def receipt_pdf(tmp_path):
    from dudizirivo import _renderer

    pdf = tmp_path / "115-000042.pdf"
    _renderer.render_receipt(receipt_job(), "115-000042", SELLER, str(pdf), str(tmp_path / "115-000042.png"))
    return pdf


# A name that lp would read as an option ("-d" names a printer) unless the options are ended.
@pytest.mark.parametrize("name", ["115-000042.pdf", "-d nowhere.pdf"])
def test_the_receipt_comes_out_of_the_default_printer(default_printer, receipt_pdf, tmp_path, monkeypatch, name):
    monkeypatch.chdir(tmp_path)
    receipt_pdf.rename(tmp_path / name)

    job = print_pdf(name)

    assert job.startswith(f"{QUEUE_NAME}-")
    [printed] = default_printer.wait_for_printed()
    # The printer turns text into outlines, so the page is looked at, not read: the receipt's stamps.
    subprocess.run(["pdftoppm", "-png", "-r", "50", "-singlefile", printed, tmp_path / "printed"], check=True)
    assert stamp_red_pixels(tmp_path / "printed.png") > 0


def test_no_default_printer_is_said_plainly(no_default_printer, receipt_pdf):
    with pytest.raises(PrintError) as raised:
        print_pdf(receipt_pdf)
    assert str(raised.value).startswith(printing.NO_DEFAULT_PRINTER_MESSAGE)
    assert "No default destination" in str(raised.value)


def test_a_scheduler_that_does_not_run_is_said_plainly(receipt_pdf, tmp_path, monkeypatch):
    monkeypatch.setenv("CUPS_SERVER", str(tmp_path / "nobody-listens.sock"))
    with pytest.raises(PrintError, match=re.escape(printing.NO_SCHEDULER_MESSAGE)):
        print_pdf(receipt_pdf)


def test_a_machine_without_lp_is_said_plainly(receipt_pdf, tmp_path, monkeypatch):
    monkeypatch.setenv("PATH", str(tmp_path / "empty"))
    with pytest.raises(PrintError, match=re.escape(printing.NO_LP_MESSAGE)):
        print_pdf(receipt_pdf)


def test_a_missing_file_is_named(default_printer, tmp_path):
    missing = tmp_path / "115-000001.pdf"
    with pytest.raises(PrintError, match="115-000001.pdf"):
        print_pdf(missing)
    assert default_printer.printed() == []

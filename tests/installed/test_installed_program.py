"""The installed program does what a user first does with it: asks for help, lists an empty register,
adds its menu entries, writes a receipt without a screen, and opens and closes its window."""

import subprocess
import sys
from pathlib import Path

import pytest
from PIL import Image

from dudizirivo.files.logs import HOST_LOG
from pelicanworks_model.error_log import LOG_FILE_NAME
from tests.host.jobs import make_job
from tests.support import window_points, xdotool
from tests.support.display import needs_display

NUMBER = "115-000001"
SELLER = {
    "name": "小貓咖啡館",
    "address": "臺北市中正區重慶南路一段 122 號",
    "phone": "02-2311-3731",
    "tax_id": "04595257",
    "owner": "王小明",
    "exempt_stamp_image": "",
    "owner_stamp_image": "",
}
RENDER = """
from dudizirivo._renderer import render_receipt
print(json.dumps(render_receipt(*given)))
"""
WINDOW_TIMEOUT_S = 60
EXIT_TIMEOUT_S = 60


def _pdf_text(pdf) -> str:
    return subprocess.run(["pdftotext", "-enc", "UTF-8", pdf, "-"], capture_output=True, text=True, check=True).stdout


def test_help_names_the_commands(installed):
    finished = installed.run(installed.command, "--help")
    assert finished.returncode == 0, finished.stderr
    assert all(command in finished.stdout for command in ("receipts", "setup", "install-desktop")), finished.stdout


def test_an_empty_register_lists_no_receipts(installed):
    finished = installed.run(installed.command, "receipts", "list")
    assert (finished.returncode, finished.stdout.strip(), finished.stderr) == (0, "沒有符合的收據。", "")


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="menu entries are .desktop files of Linux desktops")
def test_the_menu_entries_show_the_installed_icon(installed):
    applications = installed.root / "applications"
    finished = installed.run(
        installed.command, "install-desktop", environment=installed.environment(XDG_DATA_HOME=str(installed.root))
    )
    assert finished.returncode == 0, finished.stderr
    entries = sorted(applications.glob("*.desktop"))
    assert entries, finished.stdout
    for entry in entries:
        fields = dict(line.split("=", 1) for line in entry.read_text(encoding="utf-8").splitlines() if "=" in line)
        assert fields["Exec"].startswith(str(installed.python)), fields["Exec"]
        icon = Path(fields["Icon"])
        assert icon.is_file() and installed.environment_folder in icon.resolve().parents, icon


def test_a_receipt_is_written_as_pdf_and_png_without_a_screen(installed):
    output = installed.root / "out"
    output.mkdir()
    pdf, png = output / f"{NUMBER}.pdf", output / f"{NUMBER}.png"
    job = make_job("安裝測試行", output)
    headless = {name: value for name, value in installed.environment().items() if name != "DISPLAY"}

    warnings = installed.python_json(RENDER, [job, NUMBER, SELLER, str(pdf), str(png)], environment=headless)

    assert warnings == []
    assert pdf.read_bytes().startswith(b"%PDF-")
    text = _pdf_text(pdf)
    missing = [piece for piece in ("安裝測試行", NUMBER, SELLER["name"], "1,300") if piece not in text]
    assert missing == [], text
    with Image.open(png) as preview:
        assert preview.format == "PNG" and min(preview.size) > 100, (preview.format, preview.size)


@needs_display
def test_the_program_opens_its_window_and_closes_cleanly(installed):
    installed.folders.config.mkdir()
    # A shop with a name: the 店家資料 window of a first start stays shut.
    installed.folders.seller_profile.write_text(f'name = "{SELLER["name"]}"\n', encoding="utf-8")
    with (
        open(installed.root / "stdout.txt", "wb") as stdout,
        open(installed.root / "stderr.txt", "wb") as stderr,
        subprocess.Popen(
            [installed.command], cwd=installed.root, env=installed.environment(), stdout=stdout, stderr=stderr
        ) as host,
    ):
        try:
            window = xdotool.wait_for_window(window_points.WINDOW_TITLE, WINDOW_TIMEOUT_S)
            xdotool.close_window(window)
            exit_code = host.wait(EXIT_TIMEOUT_S)
        finally:
            if host.poll() is None:
                host.kill()

    errors = (installed.root / "stderr.txt").read_text(encoding="utf-8", errors="replace")
    assert exit_code == 0, errors
    assert "Traceback" not in errors, errors
    assert "all receipts done" in (installed.folders.log / HOST_LOG).read_text(encoding="utf-8")
    assert not (installed.folders.log / LOG_FILE_NAME).exists(), "the window logged errors"

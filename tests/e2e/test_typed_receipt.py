"""The whole program as a shop uses it: real mouse and keyboard input in the running host's window,
and the receipt read back from the PDF that lands in the output folder."""

import subprocess

from tests.support import window_points, xdotool
from tests.support.display import needs_display
from tests.support.running_host import running_host

pytestmark = needs_display

START_TIMEOUT_S = 60
LAYOUT_TIMEOUT_S = 10
RECEIPT_TIMEOUT_S = 30
EXIT_TIMEOUT_S = 60

BUYER = "Acme 王小明"
TAX_NUMBER = "04595257"
ROWS = [("紅茶", "3", "120"), ("Cake", "2", "1325")]
# 3 x 120 + 2 x 1,325 = 3,010: a zero inside the total and a ten written 壹拾.
EXPECTED = [BUYER, TAX_NUMBER, "紅茶", "Cake", "360", "1,325", "2,650", "3,010", "新臺幣參仟零壹拾元整"]


def _type_into(window, point, text):
    xdotool.click_at(window, *point)
    xdotool.type_text(text)


def test_typed_receipt_is_written_as_a_pdf_and_the_host_exits_cleanly(tmp_path):
    with running_host(tmp_path, 'name = "小貓咖啡館"\n') as host:
        window = xdotool.wait_for_window(window_points.WINDOW_TITLE, START_TIMEOUT_S)
        size = xdotool.wait_for_size(window, window_points.WINDOW_SIZE, LAYOUT_TIMEOUT_S)
        assert size == window_points.WINDOW_SIZE, (
            "the window layout changed: measure the points in tests/support/window_points.py again"
        )
        _type_into(window, window_points.BUYER, BUYER)
        _type_into(window, window_points.TAX_NUMBER, TAX_NUMBER)
        for row, texts in enumerate(ROWS):
            for point, text in zip(window_points.item_fields(row), texts):
                _type_into(window, point, text)
        xdotool.click_at(window, *window_points.OUTPUT_BUTTON)

        pdf = host.wait_for_new_receipt(set(), RECEIPT_TIMEOUT_S)
        xdotool.close_window(window)
        exit_code = host.exit_code(EXIT_TIMEOUT_S)

    text = subprocess.run(["pdftotext", "-enc", "UTF-8", pdf, "-"], capture_output=True, text=True, check=True).stdout
    assert [piece for piece in EXPECTED if piece not in text] == [], text
    assert exit_code == 0, host.stderr()
    assert "Traceback" not in host.stderr()
    assert host.receipts() == {pdf.name}, "one press, one receipt"
    assert pdf.with_suffix(".png").is_file(), "the preview is written beside the PDF"
    assert not host.window_error_log.exists(), "the window logged errors"

"""Every check `dudizirivo doctor` makes, in the order they are reported."""

from collections.abc import Callable
from dataclasses import dataclass

from .findings import Finding
from .notification_check import NOTIFICATIONS_TITLE, check_notifications
from .output_folder_check import OUTPUT_FOLDER_TITLE, check_output_folder
from .printer_check import PRINTER_TITLE, check_printer
from .register_check import REGISTER_TITLE, check_register
from .renderer_checks import (
    RECEIPT_FONT_TITLE,
    RENDERER_TITLE,
    SIMHEI_TITLE,
    check_receipt_font,
    check_renderer,
    check_simhei,
)
from .tk_check import TK_TITLE, check_tk


@dataclass(frozen=True)
class Check:
    title: str
    run: Callable[[], Finding]


CHECKS = (
    Check(RENDERER_TITLE, check_renderer),
    Check(RECEIPT_FONT_TITLE, check_receipt_font),
    Check(SIMHEI_TITLE, check_simhei),
    Check(TK_TITLE, check_tk),
    Check(NOTIFICATIONS_TITLE, check_notifications),
    Check(PRINTER_TITLE, check_printer),
    Check(OUTPUT_FOLDER_TITLE, check_output_folder),
    Check(REGISTER_TITLE, check_register),
)

"""`dudizirivo doctor` on a computer with every part present, and on one with a part missing, broken
or frozen: each is a real `python -m dudizirivo doctor` with its own home, folders, fonts, session
bus, print scheduler and screen. The missing part, and only it, is marked ✗ with what to do; the
exit status is 0 only when nothing is missing; no check waits on a frozen service."""

import contextlib
import sqlite3
from pathlib import Path
from typing import NamedTuple

import pytest

from dudizirivo.doctor.checks import CHECKS
from dudizirivo.doctor.notification_check import NOTIFICATIONS_TITLE
from dudizirivo.doctor.output_folder_check import OUTPUT_FOLDER_TITLE
from dudizirivo.doctor.printer_check import PRINTER_TITLE
from dudizirivo.doctor.register_check import REGISTER_TITLE
from dudizirivo.doctor.renderer_checks import RECEIPT_FONT_TITLE, RENDERER_TITLE, SIMHEI_TITLE
from dudizirivo.doctor.running import DEADLINE_S
from dudizirivo.doctor.tk_check import TK_TITLE
from dudizirivo.receipts.rendering import RENDERER_VARIABLE
from dudizirivo.register.store import ReceiptStore
from dudizirivo.shell.printing import NO_ANSWER_MESSAGE, NO_DEFAULT_PRINTER_MESSAGE, NO_SCHEDULER_MESSAGE
from tests.doctor.frozen import bus_that_freezes_after_greeting, silent_socket
from tests.doctor.machine import MISSING, PRESENT, Machine
from tests.faults.damaged_pages import garble_a_page_of
from tests.faults.tmpfs import mounted_tmpfs
from tests.register.issued import Issuer
from tests.support import cups
from tests.support.display import needs_display
from tests.support.fontconfig import FontConfigs
from tests.support.notification_server import private_session_bus

pytestmark = needs_display

TITLES = [check.title for check in CHECKS]
RECEIPTS_IN_REGISTER = 3
# Python's start and the report, beyond the doctor's own deadline for the checks.
STARTING_S = 5


class Parts(NamedTuple):
    fonts: FontConfigs
    stack: contextlib.ExitStack
    root: Path


def everything_present(machine, parts):
    pass


def no_register_yet(machine, parts):
    machine.folders.receipt_store.unlink()


def renderer_that_does_not_load(machine, parts):
    machine.environment[RENDERER_VARIABLE] = "dudizirivo._no_such_renderer:render_receipt"


def no_fonts(machine, parts):
    machine.environment["FONTCONFIG_FILE"] = str(parts.fonts.no_fonts)


def no_simhei(machine, parts):
    machine.environment["FONTCONFIG_FILE"] = str(parts.fonts.without_simhei)


def no_screen(machine, parts):
    machine.environment["DISPLAY"] = None


def screen_that_is_not_there(machine, parts):
    machine.environment["DISPLAY"] = f":{_unused_display_number()}"


def no_session_bus(machine, parts):
    machine.environment["DBUS_SESSION_BUS_ADDRESS"] = None


def session_bus_address_leading_nowhere(machine, parts):
    machine.environment["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={parts.root / 'no-bus'}"


def session_bus_without_notification_server(machine, parts):
    machine.environment["DBUS_SESSION_BUS_ADDRESS"] = parts.stack.enter_context(private_session_bus())


def frozen_bus_and_print_scheduler(machine, parts):
    bus = parts.stack.enter_context(silent_socket(parts.root / "frozen-bus"))
    scheduler = parts.stack.enter_context(silent_socket(parts.root / "frozen-cups"))
    machine.environment |= {"DBUS_SESSION_BUS_ADDRESS": f"unix:path={bus}", "CUPS_SERVER": str(scheduler)}


def bus_that_stops_answering_after_letting_in(machine, parts):
    bus = parts.stack.enter_context(bus_that_freezes_after_greeting(parts.root / "stuck-bus"))
    machine.environment["DBUS_SESSION_BUS_ADDRESS"] = bus


def no_default_printer(machine, parts):
    server = parts.stack.enter_context(cups.print_server(with_default_printer=False))
    machine.environment |= server.environment


def no_print_scheduler(machine, parts):
    machine.environment["CUPS_SERVER"] = str(parts.root / "no-cups.sock")


def output_folder_not_made_yet(machine, parts):
    machine.output_folder.rmdir()


def output_folder_is_a_file(machine, parts):
    machine.output_folder.rmdir()
    machine.output_folder.write_text("not a folder")


def read_only_output_folder(machine, parts):
    machine.output_folder.rmdir()
    parts.stack.enter_context(mounted_tmpfs(machine.output_folder, "1m")).set_read_only(True)


def temporary_folder_nearly_full(machine, parts):
    # Room for the probe that picks the temporary folder, not for the sample receipt drawn there.
    disk = parts.stack.enter_context(mounted_tmpfs(parts.root / "tmp", "64k"))
    (disk.path / "ballast").write_bytes(bytes(48 * 1024))
    machine.environment["TMPDIR"] = str(disk.path)


def damaged_register(machine, parts):
    _issue(machine, 300)
    garble_a_page_of(machine.folders.receipt_store, "jobs_newest")


def another_programs_database(machine, parts):
    machine.folders.receipt_store.unlink()
    with contextlib.closing(sqlite3.connect(machine.folders.receipt_store)) as other:
        other.execute("CREATE TABLE jobs (id INTEGER PRIMARY KEY, title TEXT)")
        other.commit()


# arrangement -> {title: (mark, words its line must hold)}; every other check must be present.
CASES = {
    everything_present: {
        TK_TITLE: (PRESENT, "可以開啟視窗"),
        NOTIFICATIONS_TITLE: (PRESENT, "mock-notify"),
        PRINTER_TITLE: (PRESENT, cups.QUEUE_NAME),
        REGISTER_TITLE: (PRESENT, f"共 {RECEIPTS_IN_REGISTER} 筆收據"),
    },
    no_register_yet: {REGISTER_TITLE: (PRESENT, "第一次開啟 dudizirivo 時會建立")},
    renderer_that_does_not_load: {
        RENDERER_TITLE: (MISSING, "無法載入（No module named 'dudizirivo._no_such_renderer'）。請安裝 cairo 與 pango"),
        RECEIPT_FONT_TITLE: (MISSING, "無法檢查：收據繪製程式庫沒有載入"),
        SIMHEI_TITLE: (MISSING, "無法檢查：收據繪製程式庫沒有載入"),
    },
    no_fonts: {
        RECEIPT_FONT_TITLE: (MISSING, "沒有能顯示繁體中文的字型，收據無法輸出。請安裝繁體中文字型：sudo apt install"),
        SIMHEI_TITLE: (MISSING, "沒有黑體（SimHei），也沒有可以代替它的中文字型"),
    },
    no_simhei: {SIMHEI_TITLE: (MISSING, "沒有黑體（SimHei），貓咪格式改用其他字型。要用黑體印貓咪格式")},
    no_screen: {TK_TITLE: (PRESENT, "沒有試開視窗")},
    screen_that_is_not_there: {TK_TITLE: (MISSING, "無法開啟視窗（_tkinter.TclError: couldn't connect to display")},
    no_session_bus: {NOTIFICATIONS_TITLE: (MISSING, "DBUS_SESSION_BUS_ADDRESS 沒有設定。請在桌面裡開啟的終端機執行")},
    session_bus_address_leading_nowhere: {NOTIFICATIONS_TITLE: (MISSING, "連不上桌面的工作階段匯流排（D-Bus）")},
    session_bus_without_notification_server: {
        NOTIFICATIONS_TITLE: (MISSING, "桌面沒有通知服務。請使用有通知功能的桌面")
    },
    frozen_bus_and_print_scheduler: {
        NOTIFICATIONS_TITLE: (MISSING, "沒有回應"),
        PRINTER_TITLE: (MISSING, NO_ANSWER_MESSAGE),
    },
    bus_that_stops_answering_after_letting_in: {NOTIFICATIONS_TITLE: (MISSING, f"在 {DEADLINE_S:g} 秒內沒有結果")},
    no_default_printer: {PRINTER_TITLE: (MISSING, f"{NO_DEFAULT_PRINTER_MESSAGE}（例如")},
    no_print_scheduler: {PRINTER_TITLE: (MISSING, NO_SCHEDULER_MESSAGE)},
    output_folder_not_made_yet: {OUTPUT_FOLDER_TITLE: (PRESENT, "可以寫入（原本沒有這個資料夾，已建立）")},
    output_folder_is_a_file: {OUTPUT_FOLDER_TITLE: (MISSING, "是一個檔案，不是資料夾")},
    read_only_output_folder: {OUTPUT_FOLDER_TITLE: (MISSING, "無法寫入（Read-only file system）。請讓這個資料夾")},
    temporary_folder_nearly_full: {
        RECEIPT_FONT_TITLE: (MISSING, "範例收據畫不出來"),
        SIMHEI_TITLE: (MISSING, "範例收據畫不出來"),
    },
    damaged_register: {REGISTER_TITLE: (MISSING, "已損壞")},
    another_programs_database: {REGISTER_TITLE: (MISSING, "不是 dudizirivo 的收據資料庫")},
}


@pytest.fixture
def machine(tmp_path, fonts, notification_bus, printer):
    """A computer with every part present, a register of a few receipts and its output folder."""
    machine = Machine(
        tmp_path,
        FONTCONFIG_FILE=str(fonts.with_simhei),
        DBUS_SESSION_BUS_ADDRESS=notification_bus,
        **printer.environment,
    )
    machine.output_folder.mkdir(parents=True)
    _issue(machine, RECEIPTS_IN_REGISTER)
    return machine


@pytest.mark.parametrize("arrange", CASES, ids=[arrange.__name__ for arrange in CASES])
def test_doctor_names_what_is_missing_and_how_to_add_it(arrange, machine, tmp_path, fonts):
    register_before = machine.folders.receipt_store.read_bytes()
    expected = CASES[arrange]

    with contextlib.ExitStack() as stack:
        arrange(machine, Parts(fonts, stack, tmp_path))
        report = machine.run_doctor()

    assert list(report.lines) == TITLES, report.output
    assert str(machine.output_folder) in report.lines[OUTPUT_FOLDER_TITLE][1], "the folder the window writes to"
    for title in TITLES:
        mark, words = expected.get(title, (PRESENT, ""))
        assert report.lines[title][0] == mark and words in report.lines[title][1], report.output
    missing = any(mark == MISSING for mark, _ in expected.values())
    assert report.exit_code == (1 if missing else 0), report.output
    assert "Traceback" not in report.output, report.output
    assert report.seconds < DEADLINE_S + STARTING_S, report.output
    if arrange is everything_present:
        # The probe file is gone and the register is as it was.
        assert list(machine.output_folder.iterdir()) == []
        assert machine.folders.receipt_store.read_bytes() == register_before
    if arrange is no_register_yet:
        assert not machine.folders.receipt_store.exists(), "the first start makes the register, not the doctor"
    if arrange is output_folder_not_made_yet:
        assert machine.output_folder.is_dir()


def test_a_report_in_a_windows_code_page_has_marks_of_that_code_page(machine, fonts):
    """Big5 (Windows' code page 950), as a report redirected into a file on a Taiwanese Windows is
    written, has no ✓ or ✗."""
    machine.environment["FONTCONFIG_FILE"] = str(fonts.without_simhei)

    report = machine.run_doctor(encoding="cp950", marks=("√", "╳"))

    assert list(report.lines) == TITLES, report.output
    assert [title for title, (mark, _) in report.lines.items() if mark == MISSING] == [SIMHEI_TITLE], report.output
    assert report.exit_code == 1 and "Traceback" not in report.output, report.output


def _issue(machine: Machine, count: int) -> None:
    machine.folders.data.mkdir(exist_ok=True)
    with ReceiptStore(machine.folders.receipt_store) as store:
        issue = Issuer(store, machine.output_folder)
        for index in range(count):
            issue(f"客戶{index}")


def _unused_display_number() -> int:
    return next(
        number
        for number in range(200, 300)
        if not Path(f"/tmp/.X11-unix/X{number}").exists() and not Path(f"/tmp/.X{number}-lock").exists()
    )

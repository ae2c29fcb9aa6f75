"""`dudizirivo receipts backup` run as a process: it never writes over the register or its
companion files, however the target is named, and never hands over a copy that fails SQLite's
integrity check."""

import contextlib
import os
from pathlib import Path

import pytest

from dudizirivo.register.journal import format_number, insert_job
from dudizirivo.register.records import ISSUED
from dudizirivo.register.store import ReceiptStore
from tests.host.jobs import make_job
from tests.register.command_line_run import run_receipts
from tests.support.running_host import REPOSITORY

from .damaged_pages import garble_a_page_of

RECEIPTS = 300
COMPANIONS = ("receipts.db", "receipts.db-wal", "receipts.db-shm", "receipts.db-journal")


def fill(store: ReceiptStore, count: int = RECEIPTS) -> None:
    with store.transaction() as database:
        for index in range(count):
            insert_job(database, make_job(f"客戶{index}", "/收據"), state=ISSUED, number=format_number(115, index + 1))


@pytest.fixture
def open_register(folders):
    """The register with receipts still in its -wal file, held open as the running program holds it."""
    with ReceiptStore(folders.receipt_store) as store:
        fill(store)
        yield store


def the_file(data: Path, name: str, _tmp: Path) -> Path:
    return data / name


def relative_from_the_command(data: Path, name: str, _tmp: Path) -> Path:
    # The command runs in the repository; this climbs out of it with "..".
    return Path(os.path.relpath(data / name, REPOSITORY))


def a_detour_through_a_folder(data: Path, name: str, _tmp: Path) -> Path:
    (data / "舊資料").mkdir(exist_ok=True)
    return data / "舊資料" / ".." / name


def a_symbolic_link(data: Path, name: str, tmp: Path) -> Path:
    link = tmp / "看起來像備份.db"
    link.symlink_to(data / name)
    return link


def a_linked_folder(data: Path, name: str, tmp: Path) -> Path:
    folder = tmp / "隨身碟"
    folder.symlink_to(data, target_is_directory=True)
    return folder / name


def a_hard_link(data: Path, name: str, tmp: Path) -> Path:
    link = tmp / "另一個名字.db"
    os.link(data / name, link)
    return link


NAMINGS = [the_file, relative_from_the_command, a_detour_through_a_folder, a_symbolic_link, a_linked_folder]


def snapshot(data: Path) -> dict[str, tuple[int, int]]:
    """Each companion file that exists, by name: its inode and size. Read with stat alone: closing
    a file this process opened would drop the locks its open register holds on that file."""
    found = {}
    for name in COMPANIONS:
        with contextlib.suppress(FileNotFoundError):
            status = (data / name).stat()
            found[name] = (status.st_ino, status.st_size)
    return found


@pytest.mark.parametrize(
    ("name", "naming"),
    [(name, naming) for name in COMPANIONS for naming in NAMINGS]
    + [("receipts.db", a_hard_link), ("receipts.db-wal", a_hard_link)],
    ids=lambda value: getattr(value, "__name__", value),
)
def test_the_register_and_its_companions_are_refused_as_a_target_even_with_force(
    folders, open_register, tmp_path, name, naming
):
    target = naming(folders.data, name, tmp_path)
    before = snapshot(folders.data)

    backed_up = run_receipts(folders, "backup", "--to", target, "--force")

    assert backed_up.returncode == 1, backed_up.stdout + backed_up.stderr
    assert "不能是收據資料庫" in backed_up.stderr and "已備份" not in backed_up.stdout
    assert snapshot(folders.data) == before, "the register's files are as they were"
    with ReceiptStore(folders.receipt_store) as reader:
        assert reader.count_receipts() == RECEIPTS
        assert reader.rows("PRAGMA integrity_check") == [("ok",)]


def no_file_yet(target: Path) -> bytes | None:
    return None


def an_earlier_backup_replaced_with_force(target: Path) -> bytes | None:
    target.write_bytes(b"the backup of last week")
    return target.read_bytes()


@pytest.mark.parametrize("already_there", [no_file_yet, an_earlier_backup_replaced_with_force])
def test_a_damaged_register_is_not_backed_up_and_leaves_the_target_as_it_was(folders, tmp_path, already_there):
    with ReceiptStore(folders.receipt_store) as store:
        fill(store)
    garble_a_page_of(folders.receipt_store, "jobs")
    usb = tmp_path / "隨身碟"
    usb.mkdir()
    target = usb / "收據備份.db"
    kept = already_there(target)

    backed_up = run_receipts(folders, "backup", "--to", target, "--force")

    assert backed_up.returncode == 1, backed_up.stdout + backed_up.stderr
    assert f"收據資料庫 {folders.receipt_store}" in backed_up.stderr and "損壞" in backed_up.stderr
    assert "已備份" not in backed_up.stdout
    assert sorted(os.listdir(usb)) == ([target.name] if kept else []), "nothing half-made is left"
    if kept:
        assert target.read_bytes() == kept

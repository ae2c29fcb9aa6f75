"""The register checker that the fault tests and bench/chaos.py rely on: it finds each kind of
breach in a register and output folder that the real program made, and nothing in a sound one."""

import contextlib
import json
import os
import re
import shutil
import sqlite3
from dataclasses import dataclass
from pathlib import Path

import pytest

from dudizirivo.files.folders import Folders
from dudizirivo.receipts.rendering import RENDERER_VARIABLE
from tests.host.stand_in_window import PACED, ledger_buyers, paced_settings
from tests.support.running_host import host_environment, run_host

from .damaged_pages import garble_a_page_of
from .invariants import exit_status_violations, violations


@dataclass(frozen=True)
class Shop:
    folders: Folders
    output: Path
    handed_over: list[str]

    @property
    def register(self) -> Path:
        return self.folders.receipt_store

    def change(self, sql: str, parameters=()) -> None:
        with contextlib.closing(sqlite3.connect(self.register)) as register, register:
            register.execute(sql, parameters)


def run_shop(root: Path, output: Path, prefix: str, count: int, *arguments: str):
    folders = Folders(data=root / "data", config=root / "config", log=root / "log")
    environment = host_environment(folders, output, window=PACED, HOME=str(root), LANG="C.UTF-8")
    environment |= paced_settings(count, 0, prefix, root / "ledger.txt", years=(2026, 2025))
    environment.pop(RENDERER_VARIABLE, None)
    finished = run_host(environment, *arguments)
    assert finished.returncode == 0, finished.stderr
    return folders


@pytest.fixture(scope="module")
def pristine(tmp_path_factory):
    """A shop made by the real program: 115-000001 and 115-000002 (void), 114-000001 and
    114-000002, and 115-000003 failed because its folder cannot be made."""
    root = tmp_path_factory.mktemp("invariants")
    shop = root / "shop"
    output = shop / "收據"
    folders = run_shop(shop, output, "客戶-1-", 4)
    run_shop(shop, output, "", 0, "receipts", "void", "115-000002", "--reason", "客戶退貨")
    (shop / "一個檔案").write_text("不是資料夾")
    run_shop(shop, shop / "一個檔案" / "收據", "客戶-2-", 1)
    shutil.copytree(shop, root / "pristine", symlinks=True)
    return root, folders, output, ledger_buyers(shop / "ledger.txt")


@pytest.fixture
def shop(pristine):
    """The pristine shop again, in the place its register names, for one test to change."""
    root, folders, output, handed_over = pristine
    shutil.rmtree(root / "shop")
    shutil.copytree(root / "pristine", root / "shop", symlinks=True)
    return Shop(folders, output, handed_over)


def nothing(shop: Shop) -> None:
    pass


def a_png_deleted(shop: Shop) -> None:
    (shop.output / "114-000001.png").unlink()


def a_pdf_holding_another_receipt(shop: Shop) -> None:
    shutil.copy(shop.output / "115-000001.pdf", shop.output / "114-000001.pdf")


def voided_without_new_files(shop: Shop) -> None:
    shop.change("UPDATE jobs SET state = 'void', void_reason = '重複' WHERE number = '115-000001'")


def marked_void_but_issued(shop: Shop) -> None:
    shop.change("UPDATE jobs SET state = 'issued', void_reason = NULL WHERE number = '115-000002'")


def a_partial_file_left(shop: Shop) -> None:
    (shop.output / ".115-000004.partial.pdf").write_bytes(b"%PDF-1.5 half")


def a_number_skipped(shop: Shop) -> None:
    shop.change("UPDATE jobs SET number = '115-000004' WHERE number = '115-000003'")


def a_number_in_the_wrong_year(shop: Shop) -> None:
    shop.change("UPDATE jobs SET receipt_date = '2026-03-14' WHERE number = '114-000002'")


def failed_without_a_reason(shop: Shop) -> None:
    shop.change("UPDATE jobs SET failure_kind = NULL WHERE state = 'failed'")


def issued_without_a_number(shop: Shop) -> None:
    shop.change("UPDATE jobs SET number = NULL WHERE number = '114-000002'")


def a_job_recorded_twice(shop: Shop) -> None:
    shop.change(
        "INSERT INTO jobs (state, receipt_date, month, buyer, buyer_tax_id, received_at, failure_kind) "
        "SELECT 'failed', receipt_date, month, buyer, buyer_tax_id, received_at, 'other' FROM jobs "
        "WHERE number = '114-000001'"
    )


def a_job_left_pending(shop: Shop) -> None:
    shop.change("UPDATE jobs SET state = 'pending' WHERE number = '114-000002'")


def a_job_lost(shop: Shop) -> None:
    shop.change("DELETE FROM jobs WHERE number = '114-000002'")


def a_job_kept_in_a_rescue_file(shop: Shop) -> None:
    a_job_lost(shop)
    job = {"買受人": shop.handed_over[3], "品名": ["品項0"], "年": 2025}
    (shop.folders.data / "rescued-jobs-1.jsonl").write_text(json.dumps(job, ensure_ascii=False) + "\n")


def a_torn_rescue_file(shop: Shop) -> None:
    (shop.folders.data / "rescued-jobs-2.jsonl").write_text('{"買受人": "客戶-9-')


def a_damaged_page(shop: Shop) -> None:
    garble_a_page_of(shop.register, "state_changes")


@pytest.mark.parametrize(
    ("damage", "found"),
    [
        (nothing, None),
        (a_job_kept_in_a_rescue_file, None),
        (a_png_deleted, r"114-000001.*no PNG at"),
        (a_pdf_holding_another_receipt, r"114-000001.*does not show the number 114-000001"),
        (voided_without_new_files, r"115-000001.*void, but 115-000001\.pdf has no 作廢"),
        (marked_void_but_issued, r"115-000002.*not void, but 115-000002\.pdf has the 作廢"),
        (a_partial_file_left, r"partial file left: .*\.115-000004\.partial\.pdf"),
        (a_number_skipped, r"ROC year 115: numbers missing: 115-000003"),
        (a_number_in_the_wrong_year, r"114-000002.*numbered in ROC year 114 but dated 2026"),
        (failed_without_a_reason, r"115-000003.*failed without a failure kind"),
        (issued_without_a_number, r"issued\): has no number"),
        (a_job_recorded_twice, r"'客戶-1-1' is in the register 2 times"),
        (a_job_lost, r"'客戶-1-3' was handed over but is neither in the register nor in a rescue file"),
        (a_torn_rescue_file, r"rescued-jobs-2\.jsonl, line 1: not JSON"),
        (a_damaged_page, r"integrity_check"),
    ],
    ids=lambda value: getattr(value, "__name__", None),
)
def test_each_breach_is_found_and_a_sound_shop_has_none(shop, damage, found):
    damage(shop)
    before = os.stat(shop.register)

    breaches = violations(shop.folders.data, [shop.output], shop.handed_over)

    if found is None:
        assert breaches == []
    else:
        assert any(re.search(found, breach) for breach in breaches), breaches
    assert os.stat(shop.register).st_mtime_ns == before.st_mtime_ns, "the check only reads"


@pytest.mark.parametrize(("damage", "breach"), [(a_job_lost, False), (a_job_recorded_twice, True)])
def test_a_job_that_a_kill_may_have_stopped_on_its_way_may_be_missing_but_never_twice(shop, damage, breach):
    in_doubt = ["客戶-1-1", "客戶-1-3"]
    damage(shop)

    found = violations(
        shop.folders.data, [shop.output], [b for b in shop.handed_over if b not in in_doubt], in_doubt=in_doubt
    )

    assert bool(found) == breach, found


@pytest.mark.parametrize(
    ("exit_code", "damage", "breach"),
    [
        (0, nothing, False),
        (1, nothing, False),
        (0, a_job_lost, True),
        (1, a_job_lost, False),
        (1, a_job_left_pending, False),
        (0, a_job_kept_in_a_rescue_file, True),
        (0, a_job_left_pending, True),
    ],
    ids=lambda value: getattr(value, "__name__", str(value)),
)
def test_an_exit_status_of_0_with_work_left_undone_is_a_breach(shop, exit_code, damage, breach):
    damage(shop)

    found = exit_status_violations(exit_code, shop.folders.data, shop.handed_over)

    assert bool(found) == breach, found

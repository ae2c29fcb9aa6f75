"""One job from the register to its files, run in the test process with the fake renderer."""

import pytest

from dudizirivo.receipts.receipt_contract import WARNING_BUYER_TAX_ID_CHECK
from dudizirivo.receipts.receipt_maker import MAX_ATTEMPTS, ReceiptMaker
from dudizirivo.receipts.seller_profile import SellerProfile
from dudizirivo.register.journal import Journal
from dudizirivo.register.store import ReceiptStore
from tests.support.handing_over import hand_over

from . import fake_renderer
from .fake_renderer import WARN_BUYER, WARNING, read_receipt
from .jobs import make_job
from .registered import registered


def new_maker(store, folders, log, render=fake_renderer.render_receipt):
    """What a freshly started worker has."""
    return ReceiptMaker(Journal(store), SellerProfile(folders.seller_profile, log), render, log)


def test_numbers_count_per_roc_year_and_go_on_after_a_restart(store, folders, recorded_log, tmp_path):
    output = tmp_path / "out"
    maker = new_maker(store, folders, recorded_log.logger)
    for buyer, year in [("甲", 2026), ("乙", 2025), (WARN_BUYER, 2026)]:
        hand_over(maker, make_job(buyer, output, year=year))
    (output / "115-000003.png").write_text("a receipt from before the register was lost")

    with ReceiptStore(folders.receipt_store) as reopened:
        hand_over(new_maker(reopened, folders, recorded_log.logger), make_job("丙", output))

    numbers = {read_receipt(path)["job"]["買受人"]: path.stem for path in output.glob("*.pdf")}
    assert numbers == {"甲": "115-000001", "乙": "114-000001", WARN_BUYER: "115-000002", "丙": "115-000004"}
    log = recorded_log.text()
    assert "receipt number 115-000003 passed over" in log
    assert f"receipt 115-000002: {WARNING}" in log
    assert store.receipt("115-000002").warnings == [(WARNING_BUYER_TAX_ID_CHECK, WARNING)]


def test_a_job_left_half_done_by_a_killed_worker_keeps_its_number_and_counts_the_attempt(
    store, folders, recorded_log, tmp_path
):
    output = tmp_path / "out"
    journal = Journal(store)
    job_id = journal.add(make_job("甲", output))
    # A worker numbered the job and died in the render.
    assert journal.begin_attempt(job_id, 115, lambda number: True).number == "115-000001"

    maker = new_maker(store, folders, recorded_log.logger)
    [left] = maker.journal.pending()
    assert (left.number, left.attempts) == ("115-000001", 1)
    maker.finish(left)
    hand_over(maker, make_job("乙", output))

    assert {path.stem: read_receipt(path)["job"]["買受人"] for path in output.glob("*.pdf")} == {
        "115-000001": "甲",
        "115-000002": "乙",
    }
    assert [(job.state, job.attempts) for job in registered(folders)] == [("issued", 2), ("issued", 1)]


def raise_runtime_error(*_, **__):
    raise RuntimeError("cannot write /x.pdf")


def crashed_in_it_before(journal, job_id):
    for _ in range(MAX_ATTEMPTS):
        journal.begin_attempt(job_id, 115, lambda number: True)


@pytest.mark.parametrize(
    "change, render, prepare, failure, kept_number",
    [
        ({"年": 1900}, None, None, ("bad_date", "1900-03-14"), None),
        ({"年": 2026, "月": 2, "日": 30}, None, None, ("bad_date", "2026-2-30"), None),
        ({"年": 2026, "月": 13, "日": 1}, None, None, ("bad_date", "2026-13-1"), None),
        ({"年": 10000, "月": 1, "日": 1}, None, None, ("bad_date", "10000-1-1"), None),
        ({"存檔路徑": 42}, None, None, ("other", "存檔路徑 is not a folder"), None),
        ({}, raise_runtime_error, None, ("other", "RuntimeError: cannot write /x.pdf"), "115-000001"),
        ({}, None, crashed_in_it_before, ("other", f"stopped {MAX_ATTEMPTS} times"), "115-000001"),
    ],
    ids=[
        "year before 1912",
        "february 30",
        "month 13",
        "year 10000",
        "folder not text",
        "renderer error",
        "worker died in it before",
    ],
)
def test_a_job_that_cannot_be_rendered_is_set_aside_with_its_reason(
    store, folders, recorded_log, tmp_path, change, render, prepare, failure, kept_number
):
    job = make_job("小明", tmp_path / "out") | change
    maker = new_maker(store, folders, recorded_log.logger, render or fake_renderer.render_receipt)
    job_id = maker.journal.add(job)
    if prepare:
        prepare(maker.journal, job_id)

    assert maker.finish(maker.journal.entry(job_id))

    [kept] = registered(folders)
    assert (kept.state, kept.job, kept.number) == ("failed", job, kept_number)
    assert kept.failure[0] == failure[0] and failure[1] in kept.failure[1]
    outcome = store.outcome(job_id)
    assert (outcome.state, outcome.number, outcome.failure.kind) == ("failed", kept_number, failure[0])
    log = recorded_log.text()
    retry = f"`dudizirivo receipts retry {kept_number or '--all'}` makes it again"
    assert f"receipt job {job_id} failed" in log
    assert ("a retry fails again" in log) if failure[0] == "bad_date" else (retry in log)
    assert "python -m" not in log and " void" not in log
    if kept_number:
        assert f"receipt number {kept_number} stays with job {job_id}" in log
    else:
        assert "receipt number" not in log

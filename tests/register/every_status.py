"""A December with a receipt of every status, as the export and the summary read it: two issued
(one with a buyer longer than the register's listing keeps, one with a tax number starting with
0), one void, one failed and one pending under their numbers, one failed without a number (its
date does not exist) and one pending before its first render; and one receipt of November."""

from dataclasses import dataclass

from dudizirivo.register.journal import Journal
from dudizirivo.register.records import BAD_DATE, DISK_FULL, Failure
from tests.host.jobs import make_job

ROC_YEAR = 115
LONG_BUYER = "大同" * 150 + "股份有限公司"
# The day a job without a calendar date is listed under: the day it arrived, set here so that
# the test does not depend on today.
ARRIVED = "2026-12-05"


@dataclass(frozen=True)
class December:
    issued: str  # 1420, 王小明企業社, 115/12/13
    long_buyer: str  # 300, LONG_BUYER, 115/12/01
    void: str  # 115/12/02
    failed: str  # 115/12/03
    pending: str  # 115/12/04
    november: str

    @property
    def numbers(self) -> list[str]:
        return [self.issued, self.long_buyer, self.void, self.failed, self.pending]


def december(store, issue, output) -> December:
    journal = Journal(store)
    issued = issue("王小明企業社", tax_id="04595257", date=(2026, 12, 13), quantities=(2, 1), unit_prices=(650, 120))
    long_buyer = issue(LONG_BUYER, tax_id="01234567", date=(2026, 12, 1), quantities=(3,), unit_prices=(100,))
    void = issue("作廢的", date=(2026, 12, 2))
    journal.begin_void(void, "開錯了")
    journal.void(void)
    failed = _attempted(journal, output, "未能產生的", day=3)
    journal.fail(_job_of(store, failed), 1, Failure(DISK_FULL, ""))
    pending = _attempted(journal, output, "處理中的", day=4)
    november = issue("十一月的", date=(2026, 11, 30))
    bad_date = journal.add(make_job("日期錯的", output) | {"月": 2, "日": 30})
    journal.fail(bad_date, 0, Failure(BAD_DATE, "2026-2-30"))
    journal.add(make_job("還沒輸出的", output) | {"月": 12, "日": 6})
    with store.transaction() as database:
        database.execute("UPDATE jobs SET receipt_date = ?, month = ? WHERE id = ?", (ARRIVED, ARRIVED[:7], bad_date))
    return December(issued, long_buyer, void, failed, pending, november)


def _attempted(journal, output, buyer: str, *, day: int) -> str:
    job_id = journal.add(make_job(buyer, output) | {"月": 12, "日": day})
    return journal.begin_attempt(job_id, ROC_YEAR, lambda _number: True).number


def _job_of(store, number: str) -> int:
    return store.rows("SELECT id FROM jobs WHERE number = ?", (number,))[0][0]

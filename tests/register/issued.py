"""Receipts in the register as the worker leaves them, made without rendering."""

from dudizirivo.receipts.receipt_files import receipt_paths
from dudizirivo.register.job_fields import roc_year_of
from dudizirivo.register.journal import Journal
from tests.host.jobs import make_job

SELLER = {"name": "小貓咖啡館", "tax_id": "12345678"}


class Issuer:
    def __init__(self, store, output):
        self.journal, self.output = Journal(store), output

    def __call__(self, buyer: str, *, tax_id="04595257", date=(2026, 3, 14), warnings=(), **amounts) -> str:
        year, month, day = date
        job = make_job(buyer, self.output, year=year, **amounts) | {"買受人統一編號": tax_id, "月": month, "日": day}
        job_id = self.journal.add(job)
        attempt = self.journal.begin_attempt(job_id, roc_year_of(job), lambda _: True)
        self.journal.issue(job_id, attempt.count, *receipt_paths(self.output, attempt.number), SELLER, list(warnings))
        return attempt.number

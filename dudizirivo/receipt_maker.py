"""One receipt job from the journal to the files in its output folder."""

from .command_line import RETRY_FAILED_COMMAND
from .journal import Entry, Journal
from .receipt_files import output_folder_of, receipt_paths, write_receipt_files
from .receipt_numbers import ReceiptNumbers, roc_year_of
from .seller_profile import SellerProfile

# A job that the worker died in this many times is set aside, so that one job which crashes the
# renderer cannot stop every job after it, in this run or the next.
MAX_ATTEMPTS = 3


class RepeatedCrash(Exception):
    pass


class ReceiptMaker:
    def __init__(self, journal: Journal, numbers: ReceiptNumbers, profile: SellerProfile, render, log):
        self.journal, self._numbers, self._profile, self._render, self._log = journal, numbers, profile, render, log

    def take(self, job: dict) -> None:
        """Keeps a new job in the journal, then makes its receipt."""
        try:
            entry = self.journal.add(job)
        except (OSError, TypeError, ValueError) as error:
            # Without a journal entry there is no number and no safe place for the job; the log
            # line keeps all of it so that it can be redone by hand.
            self._log.error("receipt job could not be kept in the journal (%s); not rendered: %r", error, job)
            return
        self.finish(entry)

    def finish(self, entry: Entry) -> None:
        """Makes the receipt of a journaled job, reusing its number when it already has one."""
        try:
            if entry.attempts >= MAX_ATTEMPTS:
                raise RepeatedCrash(f"the worker stopped {entry.attempts} times while rendering this job")
            folder = output_folder_of(entry.job)
            if entry.number is None:
                entry.number = self._numbers.reserved_for(entry.id) or self._numbers.reserve(
                    roc_year_of(entry.job), entry.id, lambda number: self._is_free(folder, number)
                )
            entry.attempts += 1
            self.journal.update(entry)
            warnings = write_receipt_files(self._render, entry.job, entry.number, self._profile.read(), folder)
        except Exception as error:
            # Whatever stops this job (renderer, font, folder, a job the window should not have
            # sent) must not stop the jobs after it: it is kept and reported instead.
            self._set_aside(entry, f"{type(error).__name__}: {error}")
            return
        for _code, message in warnings:
            self._log.warning("receipt %s: %s", entry.number, message)
        self.journal.remove(entry)
        self._log.info("receipt %s written to %s", entry.number, folder)

    def _is_free(self, folder, number: str) -> bool:
        taken = [path.name for path in receipt_paths(folder, number) if path.exists()]
        if taken:
            self._log.warning("receipt number %s passed over: %s already holds %s", number, folder, ", ".join(taken))
        return not taken

    def _set_aside(self, entry: Entry, reason: str) -> None:
        try:
            kept = self.journal.fail(entry, reason)
        except OSError as error:
            self._log.error(
                "receipt job %s failed (%s) and could not be moved to the failed folder (%s); it stays pending",
                entry.id,
                reason,
                error,
            )
            return
        self._log.error(
            "receipt job failed (%s); the job is kept in %s (%s renders it again)", reason, kept, RETRY_FAILED_COMMAND
        )
        if entry.number is not None:
            self._log.warning(
                "receipt number %s is void: no receipt was written with it (job in %s; a retry gives it this number)",
                entry.number,
                kept,
            )

"""One receipt job from the register to the files in its output folder."""

from ..register.actions import writing_receipt_files
from ..register.failures import failure_of
from ..register.job_fields import roc_year_of
from ..register.journal import Journal, PendingJob, StateConflict
from ..register.records import BAD_DATE
from ..register.store import StoreError
from .receipt_files import output_folder_of, receipt_paths, write_receipt_files
from .retry_option import retry_command
from .seller_profile import SellerProfile

# A job that the worker died in this many times is set aside, so that one job which crashes the
# renderer cannot stop every job after it, in this run or the next.
MAX_ATTEMPTS = 3


class RepeatedCrash(Exception):
    pass


class RegisterUnwritable(Exception):
    """The job stays pending because the register could not be written; try it again later."""

    def __init__(self, job_id: int):
        super().__init__(job_id)
        self.job_id = job_id


class ReceiptMaker:
    def __init__(self, journal: Journal, profile: SellerProfile, render, log):
        self.journal, self._profile, self._render, self._log = journal, profile, render, log

    def finish(self, entry: PendingJob) -> bool:
        """Makes the receipt of a pending job, under the number it already has if any. True when
        the job is then issued or failed; False when the register could not record either (the job
        stays pending, RegisterUnwritable tells it) or another render already finished the job.
        Superseded goes on to the caller: this worker's run is over."""
        number, attempt = entry.number, entry.attempts
        try:
            try:
                if entry.unfinished_renders >= MAX_ATTEMPTS:
                    raise RepeatedCrash(f"the worker stopped {entry.unfinished_renders} times while rendering this job")
                roc_year = roc_year_of(entry.job)
                folder = output_folder_of(entry.job)
                begun = self.journal.begin_attempt(
                    entry.id, roc_year, lambda candidate: self._is_free(folder, candidate)
                )
                number, attempt = begun.number, begun.count
                seller = self._profile.read()
                with writing_receipt_files(self.journal.store):
                    warnings = write_receipt_files(self._render, entry.job, number, seller, folder)
            except (StoreError, StateConflict):
                raise
            except Exception as error:
                # Whatever stops this job (renderer, font, folder, a date that does not exist, a job
                # the window should not have sent) must not stop the jobs after it: it is kept and
                # reported instead.
                self._set_aside(entry, attempt, number, error)
                return True
            self.journal.issue(entry.id, attempt, *receipt_paths(folder, number), seller, warnings)
        except StoreError as error:
            self._log.error("receipt job %d stays pending: the register cannot be written (%s)", entry.id, error.reason)
            raise RegisterUnwritable(entry.id) from error
        except StateConflict as conflict:
            self._log.warning(
                "receipt job %d: attempt %d left it alone, the job is %s meanwhile", entry.id, attempt, conflict.state
            )
            return False
        for _code, message in warnings:
            self._log.warning("receipt %s: %s", number, message)
        self._log.info("receipt %s written to %s", number, folder)
        return True

    def _is_free(self, folder, number: str) -> bool:
        taken = [path.name for path in receipt_paths(folder, number) if path.exists()]
        if taken:
            self._log.warning("receipt number %s passed over: %s already holds %s", number, folder, ", ".join(taken))
        return not taken

    def _set_aside(self, entry: PendingJob, attempt: int, number: str | None, error: Exception) -> None:
        failure = failure_of(error)
        self.journal.fail(entry.id, attempt, failure)
        self._log.error(
            "receipt job %d failed (%s; %s: %s); it is kept in the register as failed (%s)",
            entry.id,
            failure.kind,
            type(error).__name__,
            error,
            _how_to_retry(failure.kind, number),
        )
        if number is not None:
            self._log.warning(
                "receipt number %s stays with job %d, which has no receipt yet: a retry writes it under this number",
                number,
                entry.id,
            )


def _how_to_retry(kind: str, number: str | None) -> str:
    if kind == BAD_DATE:
        return "a retry fails again: the shop picks another date in the window"
    if number is None:
        return f"`{retry_command(None)}` makes it again"
    return f"the notification's 重新輸出 or `{retry_command(number)}` makes it again"

"""What the shop does with a receipt in the register, from the command line or the window: void it,
open or print it again, export a month, back the register up. A refusal raises ActionRefused with a
message for the shop; a register that cannot be used raises StoreError."""

import contextlib
import re
from collections.abc import Callable
from pathlib import Path

from ..files.atomic_write import PARTIAL_SUFFIX
from ..files.file_lock import LockHeld
from ..notifications.wording import failure_reason
from ..receipts.receipt_files import output_folder_of, write_receipt_files
from ..receipts.rendering import load_renderer
from ..shell.opening import OpenError, open_and_wait, open_in_viewer
from ..shell.printing import PrintError, print_pdf
from .backup import backup_store
from .export import export_month
from .failures import failure_of
from .journal import Journal, StateConflict
from .locks import receipt_files_lock
from .records import ISSUED, OTHER_FAILURE, STATE_LABELS, VOID, ReceiptRecord
from .refusals import ActionRefused
from .store import ReceiptStore, StoreError

__all__ = ["ActionRefused", "backup_store", "export_month", "reprint", "void_receipt"]

# Long enough for any real reason; a paste of a whole document is refused, not stored in part.
MAX_REASON_CHARS = 200
# The receipts whose folders are tidied at a worker's start: the folders in use lately.
RECENT_RECEIPTS = 100
# A half-written receipt file: "." + number + ".partial" + ".pdf" or ".png".
_PARTIAL_NAME = re.compile(rf"\.\d+-\d+{re.escape(PARTIAL_SUFFIX)}\.(pdf|png)")
# How much of an unexpected error's text a refusal quotes.
MAX_TOLD_CHARS = 160


def void_receipt(store: ReceiptStore, number: str, reason: str, *, render=None) -> ReceiptRecord:
    """Marks the issued receipt `number` void with `reason` and puts its PDF and PNG again with a
    作廢 mark and the reason. Refused for an unknown number, one not issued or already void, an
    empty or too long reason, or files that cannot be written or recorded (then nothing is changed).

    The void is noted in the register before the files are marked and completed after. A void that
    fails part-way is undone at once; one cut short (its process killed) is undone by the next void
    or reprint of the receipt, or the next start: it never said it was done, so the receipt stays
    as issued. Voids, like every writing of receipt files, take turns."""
    reason = check_reason(reason)
    with writing_receipt_files(store):
        _undo_interrupted_void(store, number, render)
        record = known_receipt(store, number)
        if record.summary.status == VOID:
            raise ActionRefused(f"收據 {number} 已經作廢了（原因：{record.summary.void_reason}），不能再作廢一次。")
        _require_issued(record)
        journal = Journal(store)
        try:
            journal.begin_void(number, reason)
        except StateConflict as conflict:
            # Changed by a program that does not take turns (an older version, say).
            raise ActionRefused(f"收據 {number} 剛剛被另一個程式改過了，請重新查看後再試。") from conflict
        # What cannot be undone at once below (the register or the disk still failing) stays
        # noted, and the next start undoes it; the error that stopped the void is the one told.
        try:
            _write_again(record, render, void_reason=reason, folder=record.summary.pdf.parent)
        except BaseException:
            # The files are as they were.
            with contextlib.suppress(StoreError):
                journal.cancel_void(number)
            raise
        try:
            journal.void(number)
        except BaseException:
            # The files are marked already.
            with contextlib.suppress(ActionRefused, StoreError):
                _undo_void(store, record, render)
            raise
    return store.receipt(number)


def undo_interrupted_voids(store: ReceiptStore, render, log) -> None:
    """Undoes every void that was cut short (its process killed, say), and removes the
    half-written files that killed writers left in the output folders in use; at the start of a
    worker, before it renders. Holding the turn to write receipt files, every such file found is
    one whose writer is gone."""
    with writing_receipt_files(store):
        for folder in _folders_in_use(store):
            for partial in folder.glob(f".*{PARTIAL_SUFFIX}.*"):
                if _PARTIAL_NAME.fullmatch(partial.name):
                    with contextlib.suppress(OSError):
                        partial.unlink()
                        log.info("removed %s, left by a writer that was stopped", partial)
        for number, reason in Journal(store).interrupted_voids():
            try:
                _undo_void(store, known_receipt(store, number), render)
                log.info("receipt %s: a void cut short (reason %r) was undone; it stays issued", number, reason)
            except ActionRefused as refusal:
                log.error("receipt %s: a void cut short cannot be undone yet (%s)", number, refusal)


def _folders_in_use(store: ReceiptStore) -> set[Path]:
    """The output folders of the jobs waiting and of the latest receipts."""
    folders = set()
    for entry in Journal(store).pending():
        with contextlib.suppress(ValueError, KeyError, TypeError):
            folders.add(output_folder_of(entry.job))
    for summary in store.list_receipts(limit=RECENT_RECEIPTS):
        if summary.pdf is not None:
            folders.add(summary.pdf.parent)
    return folders


@contextlib.contextmanager
def writing_receipt_files(store: ReceiptStore):
    """Holds the turn to write receipt files; refused when it does not come in time."""
    try:
        with receipt_files_lock(store.path):
            yield
    except LockHeld as error:
        raise ActionRefused("另一個程式正在寫入收據檔案太久了，請稍後再試一次。") from error


def _undo_interrupted_void(store: ReceiptStore, number: str, render) -> None:
    for interrupted, _reason in Journal(store).interrupted_voids():
        if interrupted == number:
            _undo_void(store, known_receipt(store, number), render)


def _undo_void(store: ReceiptStore, record: ReceiptRecord, render) -> None:
    """Puts the files of a receipt whose void was begun back as issued (they may have been marked
    already) and drops the note of the void; the note stays when either cannot be done, for the
    next try."""
    _write_again(record, render, void_reason=None, folder=record.summary.pdf.parent)
    Journal(store).cancel_void(record.summary.number)


def reprint(
    store: ReceiptStore,
    number: str,
    *,
    print_it: bool = False,
    render=None,
    on_open_failure: Callable[[str], None] | None = None,
) -> Path:
    """Opens the PDF of receipt `number` in the default viewer, or sends it to the default printer;
    renders it again from the record first when the file is missing. Returns the PDF's path.
    With `on_open_failure` it returns once the viewer is started, and a viewer that fails after
    that is told to `on_open_failure` (from another thread); without it, it waits a bounded time
    for the opener's report and refuses when the opener fails."""
    with writing_receipt_files(store):
        _undo_interrupted_void(store, number, render)
        record = known_receipt(store, number)
        if record.summary.status != VOID:
            _require_issued(record)
        pdf = record.summary.pdf
        if not pdf.is_file():
            _write_again(record, render, void_reason=record.summary.void_reason, folder=pdf.parent)
    try:
        if print_it:
            print_pdf(pdf)
        elif on_open_failure is None:
            open_and_wait(pdf)
        else:
            open_in_viewer(pdf, on_failure=on_open_failure)
    except (OpenError, PrintError) as error:
        raise ActionRefused(str(error)) from error
    return pdf


def check_reason(reason: str) -> str:
    """The reason without surrounding blanks; refused when empty or longer than MAX_REASON_CHARS."""
    reason = reason.strip()
    if not reason:
        raise ActionRefused("請寫下作廢的原因。")
    if len(reason) > MAX_REASON_CHARS:
        raise ActionRefused(f"作廢原因太長（{len(reason)} 個字），最多 {MAX_REASON_CHARS} 個字，請縮短後再試。")
    return reason


def known_receipt(store: ReceiptStore, number: str) -> ReceiptRecord:
    """The receipt `number`; refused when the register has no such receipt."""
    record = store.receipt(number)
    if record is None:
        raise ActionRefused(f"找不到收據 {number}，請確認號碼（例如 115-000123）。")
    return record


def _require_issued(record: ReceiptRecord) -> None:
    if record.summary.status != ISSUED:
        label = STATE_LABELS[record.summary.status]
        raise ActionRefused(f"收據 {record.summary.number} 還沒有開立（{label}），沒有檔案可以使用。")


def _write_again(record: ReceiptRecord, render, *, folder: Path, void_reason) -> None:
    number = record.summary.number
    try:
        write_receipt_files(
            render or load_renderer(), record.job, number, record.seller, folder, void_reason=void_reason
        )
    except (StateConflict, StoreError):
        raise
    except Exception as error:
        # The renderer, a font or the folder: the files stay as they were and the shop is told.
        raise ActionRefused(f"無法重新產生收據 {number} 的檔案（{_told(error)}），收據沒有變更。") from error


def _told(error: Exception) -> str:
    """The reason in the shop's words where there are some; otherwise the error's own first line,
    cut short (an error from the renderer's binding can quote the whole receipt)."""
    failure = failure_of(error)
    if failure.kind != OTHER_FAILURE:
        return failure_reason(failure.kind, failure.detail)
    first_line = str(error).splitlines()[0] if str(error) else type(error).__name__
    return first_line if len(first_line) <= MAX_TOLD_CHARS else first_line[: MAX_TOLD_CHARS - 1] + "…"

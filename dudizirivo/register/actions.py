"""What the shop does with a receipt in the register, from the command line or the window: void it,
open or print it again, export a month, back the register up. A refusal raises ActionRefused with a
message for the shop; a register that cannot be used raises StoreError."""

from collections.abc import Callable
from pathlib import Path

from ..receipt_files import write_receipt_files
from ..rendering import load_renderer
from ..shell.opening import OpenError, open_and_wait, open_in_viewer
from ..shell.printing import PrintError, print_pdf
from .backup import backup_store
from .export import export_month
from .journal import Journal, StateConflict
from .records import ISSUED, STATE_LABELS, VOID, ReceiptRecord
from .refusals import ActionRefused
from .store import ReceiptStore, StoreError

__all__ = ["ActionRefused", "backup_store", "export_month", "reprint", "void_receipt"]

# Long enough for any real reason; a paste of a whole document is refused, not stored in part.
MAX_REASON_CHARS = 200


def void_receipt(store: ReceiptStore, number: str, reason: str, *, render=None) -> ReceiptRecord:
    """Marks the issued receipt `number` void with `reason` and puts its PDF and PNG again with a
    作廢 mark and the reason. Refused for an unknown number, one not issued or already void, an
    empty or too long reason, or files that cannot be written (then nothing is changed)."""
    reason = check_reason(reason)
    record = known_receipt(store, number)
    if record.summary.status == VOID:
        raise ActionRefused(f"收據 {number} 已經作廢了（原因：{record.summary.void_reason}），不能再作廢一次。")
    _require_issued(record)
    folder = record.summary.pdf.parent
    try:
        _write_again(
            record,
            render,
            void_reason=reason,
            before_placing=lambda: Journal(store).void(number, reason),
            folder=folder,
        )
    except StateConflict as conflict:
        # Voided or changed by another program between the look above and now.
        raise ActionRefused(f"收據 {number} 剛剛被另一個程式改過了，請重新查看後再試。") from conflict
    return store.receipt(number)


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


def _write_again(record: ReceiptRecord, render, *, folder: Path, void_reason, before_placing=None) -> None:
    number = record.summary.number
    try:
        write_receipt_files(
            render or load_renderer(),
            record.job,
            number,
            record.seller,
            folder,
            void_reason=void_reason,
            before_placing=before_placing,
        )
    except (StateConflict, StoreError):
        raise
    except Exception as error:
        # The renderer, a font or the folder: the files stay as they were and the shop is told.
        raise ActionRefused(f"無法重新產生收據 {number} 的檔案（{error}），收據沒有變更。") from error

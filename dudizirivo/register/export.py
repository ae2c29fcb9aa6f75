"""A period of receipts for the accountant, as a CSV file (export_csv.py) or an Excel workbook
(export_xlsx.py): every job of the period with its status, and the total of the issued ones."""

from pathlib import Path

from ..files.atomic_write import replaced_atomically
from .export_csv import write_csv
from .export_rows import export_rows
from .export_xlsx import write_xlsx
from .months import Month
from .periods import Period
from .refusals import ActionRefused
from .store import ReceiptStore

# Each kind of file's writer, and whether it lists the items.
WRITERS = {".csv": (write_csv, False), ".xlsx": (write_xlsx, True)}


def export_period(store: ReceiptStore, period: Period, path: Path) -> int:
    """Writes the period's receipts to `path`, .csv or .xlsx by its suffix, then a row with the
    total of the issued ones; returns how many receipts (as many as the 收據簿 window counts for
    those months). The file is replaced whole."""
    path = Path(path)
    if path.suffix.lower() not in WRITERS:
        raise ActionRefused(f"只能匯出成 .csv 或 .xlsx 檔案，「{path.name}」不是這兩種。")
    writer, items = WRITERS[path.suffix.lower()]
    rows = export_rows(store, period, items=items)
    try:
        with replaced_atomically(path) as partial:
            writer(rows, partial)
    except OSError as error:
        raise ActionRefused(f"無法寫入 {path}（{error.strerror or error}），請確認資料夾存在而且可以寫入。") from error
    return len(rows)


def export_month(store: ReceiptStore, month: Month, path: Path) -> int:
    """One month, as the 收據簿 window exports it."""
    return export_period(store, Period.of_month(month), path)

"""The register, receipts.db: opened as every start opens it (it must be ours, of a version this
program reads, and writable) and read page by page as the start does. A missing register is fine:
the first start creates it, so the check does not."""

from ..files.folders import folders_from_environment
from ..register.database import os_store_error
from ..register.store import ReceiptStore, StoreError
from .findings import Finding, missing, present

REGISTER_TITLE = "收據簿"
# Long enough to wait out a running program's write; short enough that a stuck one is told.
BUSY_TIMEOUT_S = 3.0


def check_register() -> Finding:
    path = folders_from_environment().receipt_store
    try:
        path.stat()
    except FileNotFoundError:
        return present(f"還沒有收據簿，第一次開啟 dudizirivo 時會建立（{path}）。")
    except OSError as error:
        return missing(os_store_error(path, error).message)
    try:
        with ReceiptStore(path, busy_timeout_s=BUSY_TIMEOUT_S) as store:
            store.check_sound()
            count = store.count_receipts()
    except StoreError as error:
        return missing(error.message)
    return present(f"{path} 完好，共 {count} 筆收據。")

"""What the CSV file and the Excel workbook of an export share: their headings and the total."""

from .export_rows import ExportRow
from .records import ISSUED

NUMBER, DATE, ROC_DATE, BUYER, TAX_ID, AMOUNT, STATUS, REASON = (
    "收據號碼", "日期", "民國日期", "買受人", "統一編號", "金額", "狀態", "原因"
)  # fmt: skip
ITEM_NAME, QUANTITY, UNIT_PRICE = "品名", "數量", "單價"
# Only issued receipts count: a void one was given back, a failed or pending one not handed out.
ISSUED_TOTAL_LABEL = "已開立合計"


def issued_total(rows: list[ExportRow]) -> int:
    return sum(row.total or 0 for row in rows if row.status == ISSUED)

"""Failed receipts put back to be made again under their numbers, in the shop's words: from the
command line, from a notification's 重新輸出 and from `dudizirivo --retry-failed`."""

from .journal import Journal, StateConflict
from .records import ISSUED, PENDING, VOID
from .refusals import ActionRefused
from .store import ReceiptStore

# Who makes the receipts put back, and when: the text that follows "已重新排入，".
BY_THE_RUNNING_PROGRAM = "執行中的 dudizirivo 幾秒內會產生"
AT_THE_NEXT_START = "下次開啟 dudizirivo 時會先產生"
AT_THIS_START = "程式會先產生"
_NOT_FAILED = {
    ISSUED: "收據 {number} 已經開立，不需要重新輸出。",
    VOID: "收據 {number} 已經作廢，不能重新輸出。",
    PENDING: "收據 {number} 已經在等待輸出，不需要再重新排入。",
}
_UNKNOWN = "查無此號碼：{number}。請確認號碼（例如 115-000123）。"


def retry_receipt(store: ReceiptStore, number: str) -> None:
    """Puts the failed receipt `number` back; refused in the shop's words when it is not failed."""
    try:
        Journal(store).retry(number)
    except StateConflict as conflict:
        raise ActionRefused(_NOT_FAILED.get(conflict.state, _UNKNOWN).format(number=number)) from conflict


def retry_all(store: ReceiptStore) -> list[str | None]:
    """Puts every failed receipt back; their numbers (None for a job that never got one)."""
    return Journal(store).requeue_failed()


def put_back_text(numbers: list[str | None], maker: str) -> str:
    """What was put back (`numbers`) and that `maker` (BY_THE_RUNNING_PROGRAM, …) makes it."""
    if not numbers:
        return "沒有未能產生的收據需要重新輸出。"
    if len(numbers) == 1 and numbers[0] is not None:
        return f"收據 {numbers[0]} 已重新排入，{maker}它（號碼不變）。"
    listed = "、".join(number for number in numbers if number is not None)
    named = f"（{listed}）" if listed else ""
    return f"已把 {len(numbers)} 張未能產生的收據重新排入{named}，{maker}它們（號碼不變）。"

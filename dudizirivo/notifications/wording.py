"""The receipt outcomes in the shop's words: the notifications' Traditional Chinese texts."""

from ..receipts.receipt_contract import (
    WARNING_BUYER_TAX_ID_CHECK,
    WARNING_DATE_INVALID,
    WARNING_SELLER_DETAILS_MISSING,
    WARNING_SIMHEI_MISSING,
    WARNING_STAMP_IMAGE_UNUSABLE,
    WARNING_TEXT_CUT,
)
from ..receipts.retry_option import RETRY_FAILED_COMMAND
from ..register.records import BAD_DATE, DISK_FULL, FOLDER_UNCREATABLE, NO_FONT
from .notice import ACTION_DEFAULT, ACTION_OPEN, ACTION_PRINT, URGENCY_CRITICAL, Notice

WARNING_TEXTS = {
    WARNING_BUYER_TAX_ID_CHECK: "買受人的統一編號未通過檢查碼驗證，已照輸入內容印出。",
    WARNING_SELLER_DETAILS_MISSING: "店家資料缺少店名、編號或負責人，請在「店家資料」補上。",
    WARNING_TEXT_CUT: "有名稱太長，已截短印出。",
    WARNING_SIMHEI_MISSING: "電腦上沒有黑體（SimHei），貓咪格式改用其他字型。",
    WARNING_STAMP_IMAGE_UNUSABLE: "印章圖檔無法讀取，已改印程式繪製的印章。",
    WARNING_DATE_INVALID: "日期不正確，日期欄已留白。",
}
# A code this version does not know (a newer renderer, say) still tells the shop to look.
UNKNOWN_WARNING_TEXT = "收據有需要留意的地方，詳情請看 worker.log。"

KEPT_AND_RETRY = f"這張收據的資料已保留；排除問題後執行 {RETRY_FAILED_COMMAND} 即可重新輸出。"

OPEN_LABEL = "開啟"
PRINT_LABEL = "列印"
WRITTEN_ACTIONS = ((ACTION_DEFAULT, OPEN_LABEL), (ACTION_OPEN, OPEN_LABEL), (ACTION_PRINT, PRINT_LABEL))


def written_notice(number: str, total: int | None, warnings) -> Notice:
    """A receipt in place: its number and total, and each warning in plain words."""
    lines = dict.fromkeys(WARNING_TEXTS.get(code, UNKNOWN_WARNING_TEXT) for code, _ in warnings)
    amount = "" if total is None else f" · {total:,} 元"
    return Notice(
        summary=f"收據 {number} 已輸出{amount}",
        body="\n".join(lines),
        actions=WRITTEN_ACTIONS,
    )


def failed_notice(number: str | None, kind: str, detail: str) -> Notice:
    """A job that could not be written: why, that it is kept, and how to retry. It stays."""
    title = f"收據 {number} 無法輸出" if number else "收據無法輸出"
    # A date that does not exist fails again on every retry; the reason says what to do instead.
    after = "" if kind == BAD_DATE else f"\n{KEPT_AND_RETRY}"
    return Notice(
        summary=title,
        body=f"{failure_reason(kind, detail)}{after}",
        urgency=URGENCY_CRITICAL,
        stays=True,
    )


def failure_reason(kind: str, detail: str) -> str:
    if kind == DISK_FULL:
        return "磁碟已滿，請清出空間。"
    if kind == FOLDER_UNCREATABLE:
        return f"無法建立資料夾 {detail}"
    if kind == BAD_DATE:
        return (
            f"收據日期 {detail} 不存在（或在民國元年以前），這張收據沒有開立，也沒有用掉號碼。"
            "請在視窗重新選擇日期，再按一次「輸出單據」。"
        )
    if kind == NO_FONT:
        return "電腦上沒有能顯示中文的字型，請安裝中文字型（例如 Noto Sans CJK）。"
    return "輸出時發生錯誤，詳情請看 worker.log。"


def action_failed_notice(number: str, act: str, reason: str) -> Notice:
    """A written receipt that could not be opened or printed (`act`: 開啟 or 列印); `reason` is already
    in the shop's words."""
    return Notice(summary=f"收據 {number} 無法{act}", body=reason, urgency=URGENCY_CRITICAL, stays=True)


def unrecorded_notice(count: int, register_problem: str) -> Notice:
    """Jobs from the window that the register cannot take now; they are kept while the program runs."""
    return Notice(
        summary=f"有 {count} 張收據還沒有記進收據簿",
        body=f"{register_problem}\n剛才要輸出的收據，程式先保留著；問題排除後會自動記進收據簿並輸出。在那之前請不要關閉程式。",
        urgency=URGENCY_CRITICAL,
        stays=True,
    )


def recorded_again_notice(count: int) -> Notice:
    return Notice(summary=f"收據簿又可以寫入了，保留的 {count} 張收據已記進收據簿，正在輸出。")


def worker_gave_up_notice(waiting: int | None) -> Notice:
    """The receipt worker kept stopping and this run makes no more receipts; `waiting` is how many
    jobs wait in the register (None when it cannot be read)."""
    how_many = "" if waiting is None else f"（目前有 {waiting} 張）"
    return Notice(
        summary="收據暫時無法輸出",
        body=(
            "負責產生收據的程式一再停止，這次執行不會再產生收據。"
            f"已按下輸出的收據都保留在收據簿裡等待輸出{how_many}。"
            "請關閉 dudizirivo 再重新開啟，程式會接著輸出它們；如果又發生，請把 worker.log 交給技術人員。"
        ),
        urgency=URGENCY_CRITICAL,
        stays=True,
    )


def left_waiting_notice(waiting: int | None) -> Notice:
    """The program closes with receipts it could not finish; `waiting` is how many (None: unknown)."""
    how_many = "有些收據" if waiting is None else f"有 {waiting} 張收據"
    return Notice(
        summary=f"{how_many}還沒有輸出",
        body="它們都保留在收據簿裡；下次開啟 dudizirivo 時會先輸出它們。",
        urgency=URGENCY_CRITICAL,
        stays=True,
    )

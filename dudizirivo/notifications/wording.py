"""The receipt outcomes in the shop's words: the notifications' Traditional Chinese texts."""

import datetime

from ..receipts.receipt_contract import (
    WARNING_BUYER_TAX_ID_CHECK,
    WARNING_DATE_INVALID,
    WARNING_SELLER_DETAILS_MISSING,
    WARNING_SIMHEI_MISSING,
    WARNING_STAMP_IMAGE_UNUSABLE,
    WARNING_TEXT_CUT,
)
from ..register.records import BAD_DATE, DISK_FULL, FOLDER_UNCREATABLE, NO_FONT, Outcome
from ..register.text_table import roc_date_text
from .notice import ACTION_DEFAULT, ACTION_OPEN, ACTION_PRINT, ACTION_RETRY, URGENCY_CRITICAL, Notice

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

# What the job asked for that the shop may not have meant. The window keeps a picked date for the
# receipts after it, so a date picked for one receipt can land on the next day's too.
OTHER_DAY_TEXT = "這張收據的日期是 {date}，不是今天；視窗會沿用選過的日期，輸出下一張前請先確認日期。"
NO_EXEMPT_STAMP_TEXT = "這張收據沒有印免用統一發票章（視窗的「免用統一發票章」沒有打開）。"
NO_ITEMS_TEXT = "這張收據沒有任何品項。"

KEPT_AND_RETRY = "這張收據的資料已保留，號碼不變；排除問題後按「重新輸出」即可。"
# A job without a number cannot be put back by it; its data stays in the register all the same.
KEPT = "這張收據的資料已保留在收據簿裡。"

OPEN_LABEL = "開啟"
PRINT_LABEL = "列印"
RETRY_LABEL = "重新輸出"
WRITTEN_ACTIONS = ((ACTION_DEFAULT, OPEN_LABEL), (ACTION_OPEN, OPEN_LABEL), (ACTION_PRINT, PRINT_LABEL))
FAILED_ACTIONS = ((ACTION_RETRY, RETRY_LABEL),)


def written_notice(outcome: Outcome, today: datetime.date) -> Notice:
    """A receipt in place: its number and total, what it has that the shop may not have meant,
    and each of the renderer's warnings, in plain words."""
    checks = []
    if outcome.date is not None and outcome.date != today:
        checks.append(OTHER_DAY_TEXT.format(date=roc_date_text(outcome.date)))
    if not outcome.exempt_stamp:
        checks.append(NO_EXEMPT_STAMP_TEXT)
    if outcome.item_count == 0:
        checks.append(NO_ITEMS_TEXT)
    warnings = (WARNING_TEXTS.get(code, UNKNOWN_WARNING_TEXT) for code, _ in outcome.warnings)
    lines = dict.fromkeys([*checks, *warnings])
    amount = "" if outcome.total is None else f" · {outcome.total:,} 元"
    return Notice(
        summary=f"收據 {outcome.number} 已輸出{amount}",
        body="\n".join(lines),
        actions=WRITTEN_ACTIONS,
    )


def failed_notice(number: str | None, kind: str, detail: str) -> Notice:
    """A job that could not be written: why, that it is kept, and 重新輸出 to make it again under
    its number. It stays."""
    title = f"收據 {number} 無法輸出" if number else "收據無法輸出"
    reason = failure_reason(kind, detail)
    if kind == BAD_DATE:
        # A date that does not exist fails again on every retry; the reason says what to do instead.
        return Notice(summary=title, body=reason, urgency=URGENCY_CRITICAL, stays=True)
    if number is None:
        return Notice(summary=title, body=f"{reason}\n{KEPT}", urgency=URGENCY_CRITICAL, stays=True)
    return Notice(
        summary=title,
        body=f"{reason}\n{KEPT_AND_RETRY}",
        urgency=URGENCY_CRITICAL,
        actions=FAILED_ACTIONS,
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
    """A receipt that could not be opened, printed or put back (`act`: 開啟, 列印 or 重新輸出);
    `reason` is already in the shop's words."""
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


def backup_failed_notice(reason: str) -> Notice:
    """The register could not be backed up into the backup folder as the program closed; `reason`
    is in the shop's words already."""
    return Notice(
        summary="收據簿沒有自動備份",
        body=(
            f"{reason}\n收據都還好好地記在這台電腦的收據簿裡。問題排除後（例如插上隨身碟），"
            "下次關閉 dudizirivo 時會再備份；備份資料夾在「店家資料」設定。"
        ),
        urgency=URGENCY_CRITICAL,
        stays=True,
    )

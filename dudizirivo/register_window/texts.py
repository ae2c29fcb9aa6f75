"""What the 收據簿 window says, in one place."""

from ..register.backup import BACKUP_NAME_PREFIX, BACKUP_NAME_SUFFIX

WINDOW_TITLE = "收據簿"

COLUMNS = ("號碼", "日期", "買受人", "統一編號", "金額", "狀態")
NO_NUMBER = "（尚無號碼）"
NO_AMOUNT = "—"

SEARCH_PLACEHOLDER = "搜尋號碼、買受人、統一編號或品名"
ALL_MONTHS = "全部"
MONTH_LABEL = "月份"

OPEN = "開啟"
PRINT = "列印"
VOID = "作廢"
EXPORT = "匯出"
RETRY = "重新輸出"
RESTORE = "還原"
CANCEL = "取消"
NEXT = "下一步"
YES = "是"
NO = "否"

COUNT = "共 {count:,} 筆"
COUNT_SEARCHED = "找到 {count:,} 筆"
NOTHING_FOUND = "找不到符合的收據。"
# Issued receipts only: the void, pending and failed ones are no sales.
DAY_TOTAL = "日結：今日 {count:,} 張 · 金額 {total:,} 元"
MONTH_TOTAL = "{month}：開立 {count:,} 張 · 合計 {total:,} 元"
THIS_MONTH = "本月（{month}）"
ALL_LISTED_TOTAL = "全部月份：開立 {count:,} 張 · 合計 {total:,} 元"
FOUND_TOTAL = "符合搜尋的收據：開立 {count:,} 張 · 合計 {total:,} 元"
NOT_COUNTED = "（已作廢、處理中與未能產生的不計）"
FAILURE_DETAIL = "收據 {number} 未能產生：{reason}"
FAILURE_DETAIL_NO_NUMBER = "這張收據未能產生：{reason}"
RETRY_HINT = "\n問題排除後，請按「重新輸出」。"
VOID_DETAIL = "收據 {number} 的作廢原因：{reason}"
CHOOSE_RECEIPT = "請先在清單中選擇一張收據。"
NO_NUMBER_YET = "這張收據還在處理中或沒有開立成功，沒有號碼，無法{act}。"
ALREADY_VOID = "收據 {number} 已經作廢。"

OPENING = "正在開啟收據 {number}…"
PRINTING = "正在送出收據 {number} 到印表機…"
OPENED = "已開啟收據 {number}。"
PRINTED = "收據 {number} 已送到印表機。"
VOIDING = "正在作廢收據 {number}…"
VOIDED = "收據 {number} 已作廢。"
RETRYING = "正在重新排入收據 {number}…"
EXPORTING = "正在匯出 {period} 的收據…"
EXPORTED = "已匯出 {period} 的 {count} 張收據到 {path}。"
CLOSING_AFTER_ACT = "正在完成目前的動作，完成後視窗會自動關閉…"
UNEXPECTED = "發生未預期的錯誤：{error}。詳細內容已寫入錯誤紀錄檔。"

VOID_TITLE = "作廢收據"
VOID_ASK_REASON = "請輸入作廢收據 {number} 的原因："
VOID_CONFIRM = "確定要作廢收據 {number} 嗎？\n原因：{reason}\n\n作廢後無法復原，這個號碼也不會再使用。"

EXPORT_TITLE = "匯出收據"
EXPORT_WHICH_PERIOD = "要匯出哪一段期間的收據？"
CHOSEN_MONTH = "所選月份（{month}）"
EXPORT_MONTHS = "幾個月"
EXPORT_FROM = "從"
EXPORT_UNTIL = "到"
EXPORT_YEAR = "整年"
YEAR = "{year}年"
# The first is offered first: the workbook keeps tax numbers' leading zeros and lists the items.
EXPORT_FILE_TYPES = (("Excel 活頁簿", "*.xlsx"), ("CSV 檔案（Excel 可開啟）", "*.csv"))
# No extension: the type chosen in the save dialog adds its own.
EXPORT_FILE_NAME = "收據-{period}"
RESTORE_TITLE = "用備份還原收據簿"
RESTORE_FILE_TYPES = (("收據簿備份", f"{BACKUP_NAME_PREFIX}*{BACKUP_NAME_SUFFIX}"), ("所有檔案", "*"))
RESTORING = "正在用 {path} 還原收據簿…"
RESTORE_OLDER_QUESTION = "{message}\n\n仍要用這份備份還原嗎？"

OVERWRITE_TITLE = "取代檔案"
OVERWRITE_QUESTION = "檔案 {path} 已經存在，要取代它嗎？"

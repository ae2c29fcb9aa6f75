"""`dudizirivo receipts …`: the register from the command line. Exit status 0 done, 1 refused (the
reason on standard error, in the shop's words), 2 wrong usage."""

import argparse
import datetime
import functools
import json
import os
import sys
from pathlib import Path

from ..files.folders import folders_from_environment
from ..files.logs import HOST_LOG, open_log
from ..notifications.wording import failure_reason
from ..processes.single_instance import is_running
from ..receipts.retry_option import RECEIPTS_COMMAND, RETRY_ALL_OPTION, RETRY_STEP, retry_command
from . import actions
from .export import export_period
from .journal import Journal
from .months import MONTH_FORMS, parse_month
from .overwriting import FORCE_OPTION, refuse_to_overwrite
from .period_options import add_period_options, chosen_period
from .records import FAILED, STATE_LABELS, ReceiptRecord, ReceiptSummary
from .refusals import ActionRefused
from .restore import NEEDS_CONFIRMATION, restore_register
from .retries import AT_THE_NEXT_START, BY_THE_RUNNING_PROGRAM, put_back_text, retry_all, retry_receipt
from .store import ReceiptStore, StoreError
from .summary import day_summary, period_summary
from .summary_text import shown_summary, summary_fields
from .text_table import amount_text, roc_date_text, table

DONE, REFUSED = 0, 1
# As Python itself ends when what reads its output is gone (`receipts list | head`).
READER_GONE = 1
# Searches longer than this are no real search (a paste gone wrong) and are refused.
MAX_SEARCH_CHARS = 200


def add_receipts_command(commands) -> None:
    receipts = commands.add_parser(
        RECEIPTS_COMMAND,
        help="收據簿：列出、查看、作廢、重印、重新輸出、匯出收據，備份、還原收據簿（不加動作則開啟收據簿視窗）",
        description="收據簿：每一張開立過的收據都記在收據資料庫裡。",
    )
    receipts.set_defaults(run=_open_window)
    steps = receipts.add_subparsers(dest="action", metavar="動作", parser_class=type(receipts))

    listing = steps.add_parser("list", help="列出收據，新的在前")
    listing.add_argument("--month", type=_month, help=f"只列出這個月份：{MONTH_FORMS}")
    listing.add_argument("--buyer", metavar="文字", help="只列出號碼、買受人或統一編號含有這段文字的收據")
    listing.add_argument("--json", action="store_true", help="以 JSON 輸出")
    listing.set_defaults(run=_list)

    showing = steps.add_parser("show", help="查看一張收據與它的品項")
    showing.add_argument("number", metavar="號碼", help="收據號碼，例如 115-000123")
    showing.add_argument("--json", action="store_true", help="以 JSON 輸出")
    showing.set_defaults(run=_show)

    voiding = steps.add_parser("void", help="作廢一張收據，並重新產生加上作廢章的檔案")
    voiding.add_argument("number", metavar="號碼", help="收據號碼，例如 115-000123")
    voiding.add_argument("--reason", required=True, metavar="原因", help="作廢的原因")
    voiding.set_defaults(run=_void)

    reprinting = steps.add_parser("reprint", help="開啟（或列印）收據的 PDF；檔案不見時先重新產生")
    reprinting.add_argument("number", metavar="號碼", help="收據號碼，例如 115-000123")
    reprinting.add_argument("--print", action="store_true", dest="print_it", help="送到預設印表機，而不是開啟")
    reprinting.set_defaults(run=_reprint)

    retrying = steps.add_parser(
        RETRY_STEP, help="把未能產生的收據重新排入，號碼不變（程式執行中時幾秒內產生，否則下次開啟時產生）"
    )
    which = retrying.add_mutually_exclusive_group(required=True)
    which.add_argument("number", nargs="?", metavar="號碼", help="收據號碼，例如 115-000123")
    which.add_argument(RETRY_ALL_OPTION, action="store_true", dest="all", help="所有未能產生的收據")
    retrying.set_defaults(run=_retry)

    exporting = steps.add_parser(
        "export", help="把一段期間（一個月、幾個月或一整年）的收據匯出成 .csv 或 .xlsx 檔案，每個號碼都列出狀態"
    )
    add_period_options(exporting)
    exporting.add_argument("--to", type=Path, required=True, metavar="檔案", help="匯出的檔案（.csv 或 .xlsx）")
    exporting.add_argument(FORCE_OPTION, action="store_true", help="檔案已經存在時覆蓋它")
    exporting.set_defaults(run=_export)

    summarizing = steps.add_parser("summary", help="一段期間或一天的收據統計：各狀態的張數、已開立合計與每天的金額")
    add_period_options(summarizing, day=True)
    summarizing.add_argument("--json", action="store_true", help="以 JSON 輸出")
    summarizing.set_defaults(run=_summary)

    backing_up = steps.add_parser("backup", help="把收據資料庫備份成一個檔案（程式執行中也可以）")
    backing_up.add_argument(
        "--to",
        type=Path,
        required=True,
        metavar="檔案或資料夾",
        help="備份檔，或一個已經存在的資料夾（備份檔會放在裡面，以備份的日期和時間命名）",
    )
    backing_up.add_argument(FORCE_OPTION, action="store_true", help="備份檔已經存在時覆蓋它")
    backing_up.set_defaults(run=_backup)

    restoring = steps.add_parser("restore", help="用備份檔還原收據資料庫（請先關閉 dudizirivo）")
    restoring.add_argument("backup", type=Path, metavar="備份檔", help="dudizirivo receipts backup 做的備份檔")
    restoring.add_argument(FORCE_OPTION, action="store_true", help="備份檔的收據比目前的少、或最後一號較舊時，仍然還原")
    restoring.set_defaults(run=_restore)


def _month(text: str):
    try:
        return parse_month(text)
    except ValueError as error:
        raise argparse.ArgumentTypeError(str(error)) from error


def _with_store(step):
    """Runs `step(store, arguments)` on the register; a refusal or an unusable register is told on
    standard error with exit status 1. A reader of the output that goes away early (`| head`)
    ends the command quietly."""

    @functools.wraps(step)
    def run(arguments) -> int:
        # The register's amounts are exact at any size; Python's limit on converting long integers
        # to text guards parsers of untrusted input, and here only our own numbers are written.
        sys.set_int_max_str_digits(0)
        try:
            with ReceiptStore(folders_from_environment().receipt_store) as store:
                step(store, arguments)
            # Inside the try: output still buffered would otherwise meet the closed pipe at exit.
            sys.stdout.flush()
        except StoreError as error:
            return _refused(error.message)
        except ActionRefused as error:
            return _refused(str(error))
        except BrokenPipeError:
            # Python's own advice: the rest goes nowhere, so that the flush at exit fails on nothing.
            os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())
            return READER_GONE
        return DONE

    return run


def _refused(message: str) -> int:
    print(f"dudizirivo: {message}", file=sys.stderr)
    return REFUSED


@_with_store
def _list(store: ReceiptStore, arguments) -> None:
    if arguments.buyer is not None and len(arguments.buyer) > MAX_SEARCH_CHARS:
        raise ActionRefused(f"搜尋文字太長（{len(arguments.buyer)} 個字），最多 {MAX_SEARCH_CHARS} 個字。")
    receipts = store.list_receipts(month=arguments.month, search=arguments.buyer)
    if arguments.json:
        _print_json([summary_json(receipt) for receipt in receipts])
        return
    if not receipts:
        print("沒有符合的收據。")
        return
    rows = [
        [r.number or "—", roc_date_text(r.date), r.buyer, r.buyer_tax_id, amount_text(r.total), _status(r)]
        for r in receipts
    ]
    print(table(["號碼", "日期", "買受人", "統一編號", "金額", "狀態"], rows, right_aligned={4}))


@_with_store
def _show(store: ReceiptStore, arguments) -> None:
    record = actions.known_receipt(store, arguments.number)
    if arguments.json:
        _print_json(record_json(record) | {"failure_reason": _failure_text(store, record.summary)})
        return
    summary = record.summary
    lines = [
        ("收據號碼", summary.number),
        ("日期", roc_date_text(summary.date)),
        ("狀態", _status(summary)),
        ("買受人", summary.buyer),
        ("統一編號", summary.buyer_tax_id),
        ("合計", amount_text(summary.total)),
        ("開立時間", summary.issued_at.strftime("%Y-%m-%d %H:%M:%S") if summary.issued_at else "—"),
        ("檔案", str(summary.pdf) if summary.pdf else "—"),
    ]
    if summary.void_reason:
        lines.append(("作廢原因", summary.void_reason))
    failure = _failure_text(store, summary)
    if failure is not None:
        lines += [("未能產生的原因", failure), ("重新輸出", retry_command(summary.number))]
    print(table(["項目", "內容"], lines, header=False, cut=False))
    print()
    items = [
        [item.name, amount_text(item.quantity), amount_text(item.unit_price), amount_text(item.amount)]
        for item in record.items
    ]
    print(table(["品名", "數量", "單價", "金額"], items, right_aligned={1, 2, 3}))


@_with_store
def _void(store: ReceiptStore, arguments) -> None:
    record = actions.void_receipt(store, arguments.number, arguments.reason)
    print(f"收據 {record.summary.number} 已作廢，檔案已重新產生：{record.summary.pdf}")


@_with_store
def _reprint(store: ReceiptStore, arguments) -> None:
    pdf = actions.reprint(store, arguments.number, print_it=arguments.print_it)
    print(f"已送到預設印表機：{pdf}" if arguments.print_it else f"已開啟：{pdf}")


@_with_store
def _retry(store: ReceiptStore, arguments) -> None:
    if arguments.all:
        numbers = retry_all(store)
    else:
        retry_receipt(store, arguments.number)
        numbers = [arguments.number]
    running = is_running(folders_from_environment().instance_lock)
    print(put_back_text(numbers, BY_THE_RUNNING_PROGRAM if running else AT_THE_NEXT_START))


def _export(arguments) -> int:
    # Wrong usage is told before the register is opened.
    arguments.period = chosen_period(arguments)
    return _export_period(arguments)


@_with_store
def _export_period(store: ReceiptStore, arguments) -> None:
    refuse_to_overwrite(arguments.to, arguments.force)
    count = export_period(store, arguments.period, arguments.to)
    print(f"已匯出 {arguments.period.text} 的 {count:,} 張收據到 {arguments.to}")


def _summary(arguments) -> int:
    arguments.period = chosen_period(arguments)
    return _print_summary(arguments)


@_with_store
def _print_summary(store: ReceiptStore, arguments) -> None:
    period = arguments.period
    found = day_summary(store, period) if isinstance(period, datetime.date) else period_summary(store, period)
    if arguments.json:
        _print_json(summary_fields(found))
    else:
        print(shown_summary(found))


@_with_store
def _backup(store: ReceiptStore, arguments) -> None:
    path = actions.backup_store(store, arguments.to, force=arguments.force)
    print(f"收據資料庫已備份到 {path}")


def _restore(arguments) -> int:
    """Not through _with_store: a connection of this process would keep the register from being replaced."""
    folders = folders_from_environment()
    result = restore_register(folders, arguments.backup, confirmed=arguments.force, log=open_log(folders.log, HOST_LOG))
    if result.restored:
        print(result.message)
        return DONE
    if result.outcome == NEEDS_CONFIRMATION:
        return _refused(f"{result.message}確定要還原，請加上 {FORCE_OPTION}。")
    return _refused(result.message)


def _open_window(_arguments) -> int:
    from ..register_window import run_register_window

    return run_register_window()


def _status(summary: ReceiptSummary) -> str:
    return STATE_LABELS[summary.status]


def _failure_text(store: ReceiptStore, summary: ReceiptSummary) -> str | None:
    """Why a failed receipt could not be made, in the words of its notification."""
    if summary.status != FAILED:
        return None
    failure = Journal(store).failure(summary.number)
    return None if failure is None else failure_reason(failure.kind, failure.detail)


def summary_json(summary: ReceiptSummary) -> dict:
    return {
        "number": summary.number,
        "date": summary.date.isoformat(),
        "buyer": summary.buyer,
        "buyer_tax_id": summary.buyer_tax_id,
        "total": summary.total,
        "status": summary.status,
        "pdf": summary.pdf_file,
        "png": summary.png_file,
        "issued_at": summary.issued_text,
        "void_reason": summary.void_reason,
    }


def record_json(record: ReceiptRecord) -> dict:
    return summary_json(record.summary) | {
        "items": [
            {"name": item.name, "quantity": item.quantity, "unit_price": item.unit_price, "amount": item.amount}
            for item in record.items
        ],
        "seller": record.seller,
        "warnings": [{"code": code, "message": message} for code, message in record.warnings],
    }


def _print_json(value) -> None:
    if isinstance(value, list):
        # A receipt a line: json's C encoder writes each at once, where an indented dump goes
        # through the pure-Python encoder, a write per token (a third of a 10,000-receipt list).
        separator = "\n"
        sys.stdout.write("[")
        for item in value:
            sys.stdout.write(separator + json.dumps(item, ensure_ascii=False))
            separator = ",\n"
        sys.stdout.write("\n]\n" if value else "]\n")
    else:
        json.dump(value, sys.stdout, ensure_ascii=False, indent=1)
        print()

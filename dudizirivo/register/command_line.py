"""`dudizirivo receipts …`: the register from the command line. Exit status 0 done, 1 refused (the
reason on standard error, in the shop's words), 2 wrong usage."""

import argparse
import functools
import json
import sys
from pathlib import Path

from ..files.folder_rules import folders_from_environment
from . import actions
from .months import MONTH_FORMS, parse_month
from .records import STATE_LABELS, ReceiptRecord, ReceiptSummary
from .refusals import ActionRefused
from .store import ReceiptStore, StoreError
from .text_table import amount_text, roc_date_text, table

DONE, REFUSED = 0, 1
RECEIPTS_COMMAND = "receipts"
# Searches longer than this are no real search (a paste gone wrong) and are refused.
MAX_SEARCH_CHARS = 200


def add_receipts_command(commands) -> None:
    receipts = commands.add_parser(
        RECEIPTS_COMMAND,
        help="收據簿：列出、查看、作廢、重印、匯出、備份收據（不加動作則開啟收據簿視窗）",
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

    exporting = steps.add_parser("export", help="把一個月的收據匯出成 .csv 或 .xlsx 檔案")
    exporting.add_argument("--month", type=_month, required=True, help=MONTH_FORMS)
    exporting.add_argument("--to", type=Path, required=True, metavar="檔案", help="匯出的檔案（.csv 或 .xlsx）")
    exporting.set_defaults(run=_export)

    backing_up = steps.add_parser("backup", help="把收據資料庫備份成一個檔案（程式執行中也可以）")
    backing_up.add_argument("--to", type=Path, required=True, metavar="檔案", help="備份檔")
    backing_up.add_argument("--force", action="store_true", help="備份檔已經存在時覆蓋它")
    backing_up.set_defaults(run=_backup)


def _month(text: str):
    try:
        return parse_month(text)
    except ValueError as error:
        raise argparse.ArgumentTypeError(str(error)) from error


def _with_store(step):
    """Runs `step(store, arguments)` on the register; a refusal or an unusable register is told on
    standard error with exit status 1."""

    @functools.wraps(step)
    def run(arguments) -> int:
        # The register's amounts are exact at any size; Python's limit on converting long integers
        # to text guards parsers of untrusted input, and here only our own numbers are written.
        sys.set_int_max_str_digits(0)
        try:
            with ReceiptStore(folders_from_environment().receipt_store) as store:
                step(store, arguments)
        except StoreError as error:
            return _refused(error.message)
        except ActionRefused as error:
            return _refused(str(error))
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
        _print_json(record_json(record))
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
def _export(store: ReceiptStore, arguments) -> None:
    count = actions.export_month(store, arguments.month, arguments.to)
    print(f"已匯出 {arguments.month.roc()} 的 {count} 張收據到 {arguments.to}")


@_with_store
def _backup(store: ReceiptStore, arguments) -> None:
    path = actions.backup_store(store, arguments.to, force=arguments.force)
    print(f"收據資料庫已備份到 {path}")


def _open_window(_arguments) -> int:
    from ..register_window import run_register_window

    return run_register_window()


def _status(summary: ReceiptSummary) -> str:
    return STATE_LABELS[summary.status]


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
    json.dump(value, sys.stdout, ensure_ascii=False, indent=1)
    print()

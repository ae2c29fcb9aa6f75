"""A real register for the window tests: receipts made by the program's own receipt maker with the
real renderer, their PDFs in an output folder beside it."""

import datetime
import logging
from dataclasses import dataclass
from pathlib import Path

from dudizirivo.files.folders import Folders
from dudizirivo.receipts import receipt_contract as contract
from dudizirivo.receipts.receipt_maker import ReceiptMaker
from dudizirivo.receipts.rendering import load_renderer
from dudizirivo.receipts.seller_profile import SellerProfile
from dudizirivo.register.journal import Journal
from dudizirivo.register.store import ReceiptStore


@dataclass(frozen=True)
class Sale:
    date: datetime.date
    buyer: str
    buyer_tax_id: str
    quantity: int
    unit_price: int


# Made in this order, so numbered 115-000001 to 115-000004; newest first by date they read 4, 3, 2, 1.
SALES = (
    Sale(datetime.date(2026, 11, 20), "王小明企業社", "04595257", 3, 120),
    Sale(datetime.date(2026, 12, 1), "大同股份有限公司", "", 1, 1050),
    Sale(datetime.date(2026, 12, 5), "陳美麗", "", 2, 95),
    Sale(datetime.date(2026, 12, 13), "林記商行", "12345675", 10, 30),
)
NEWEST_FIRST = ["115-000004", "115-000003", "115-000002", "115-000001"]


def folders_in(root: Path) -> Folders:
    return Folders(data=root / "data", config=root / "config", log=root / "data" / "log")


def job_of(sale: Sale, output: Path) -> dict:
    return {
        contract.JOB_TEMPLATE: contract.TEMPLATE_PLAIN,
        contract.JOB_BUYER: sale.buyer,
        contract.JOB_BUYER_TAX_ID: sale.buyer_tax_id,
        contract.JOB_NAMES: ["紅茶"],
        contract.JOB_QUANTITIES: [sale.quantity],
        contract.JOB_UNIT_PRICES: [sale.unit_price],
        contract.JOB_FOLDER: f"{output}/",
        contract.JOB_EXEMPT_STAMP: True,
        contract.JOB_OWNER_STAMP: True,
        contract.JOB_SHOW_DATE: True,
        contract.JOB_YEAR: sale.date.year,
        contract.JOB_MONTH: sale.date.month,
        contract.JOB_DAY: sale.date.day,
    }


def make_register(root: Path, sales=SALES) -> Folders:
    """receipts.db in root/data holding `sales` as issued receipts."""
    folders = folders_in(root)
    log = logging.getLogger("tests.register_window")
    with ReceiptStore(folders.receipt_store) as store:
        maker = ReceiptMaker(Journal(store), SellerProfile(folders.seller_profile, log), load_renderer(), log)
        for sale in sales:
            maker.take(job_of(sale, root / "receipts"))
    return folders

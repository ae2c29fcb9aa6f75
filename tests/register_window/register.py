"""A real register for the window tests: receipts made by the program's own receipt maker with the
real renderer, their PDFs in an output folder beside it; and one with a receipt of every status."""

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
from tests.support.handing_over import hand_over


@dataclass(frozen=True)
class Sale:
    date: datetime.date
    buyer: str
    buyer_tax_id: str
    quantity: int
    unit_price: int
    item: str = "紅茶"


# Made in this order, so numbered 115-000001 to 115-000004; newest first by date they read 4, 3, 2, 1.
SALES = (
    Sale(datetime.date(2026, 11, 20), "王小明企業社", "04595257", 3, 120),
    Sale(datetime.date(2026, 12, 1), "大同股份有限公司", "", 1, 1050, "A4 影印紙"),
    Sale(datetime.date(2026, 12, 5), "陳美麗", "", 2, 95, "草莓蛋糕"),
    Sale(datetime.date(2026, 12, 13), "林記商行", "12345675", 10, 30),
)
NEWEST_FIRST = ["115-000004", "115-000003", "115-000002", "115-000001"]

# Beside SALES, with 115-000003 voided: the receipt maker cannot make its folder (a file is in the
# way), so it fails as 115-000005; a date that does not exist fails without a number; one waits.
UNWRITABLE = Sale(datetime.date(2026, 12, 20), "吳家小吃店", "", 1, 80, "滷肉飯")
NO_SUCH_DATE = Sale(datetime.date(2026, 2, 28), "周記", "", 1, 60)
WAITING = Sale(datetime.date(2026, 12, 18), "張家", "", 4, 25)
VOIDED = "115-000003"
FAILED_NUMBER = "115-000005"


def folders_in(root: Path) -> Folders:
    return Folders(data=root / "data", config=root / "config", log=root / "data" / "log")


def job_of(sale: Sale, output: Path) -> dict:
    return {
        contract.JOB_TEMPLATE: contract.TEMPLATE_PLAIN,
        contract.JOB_BUYER: sale.buyer,
        contract.JOB_BUYER_TAX_ID: sale.buyer_tax_id,
        contract.JOB_NAMES: [sale.item],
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
    with ReceiptStore(folders.receipt_store) as store:
        maker = _maker(store, folders)
        for sale in sales:
            hand_over(maker, job_of(sale, root / "receipts"))
    return folders


def make_register_of_every_status(root: Path) -> Folders:
    """SALES issued and one of them voided, two failed receipts and one waiting, as described above."""
    folders = make_register(root)
    in_the_way = root / "in-the-way"
    in_the_way.write_text("")
    with ReceiptStore(folders.receipt_store) as store:
        maker = _maker(store, folders)
        hand_over(maker, job_of(UNWRITABLE, in_the_way / "receipts"))
        hand_over(maker, job_of(NO_SUCH_DATE, root / "receipts") | {contract.JOB_MONTH: 2, contract.JOB_DAY: 30})
        journal = Journal(store)
        journal.add(job_of(WAITING, root / "receipts"))
        journal.begin_void(VOIDED, "客人退貨")
        journal.void(VOIDED)
    return folders


def _maker(store: ReceiptStore, folders: Folders) -> ReceiptMaker:
    log = logging.getLogger("tests.register_window")
    return ReceiptMaker(Journal(store), SellerProfile(folders.seller_profile, log), load_renderer(), log)


def make_register_of_two_days(root: Path, today: datetime.date, other_day: datetime.date) -> Folders:
    """Receipts of every status dated `today`, and an issued and a void one of `other_day`:
    today 300 and 1,050 issued, 190 void, 80 failed (under a number) and 100 waiting; the other
    day 360 issued and 95 void."""
    folders = make_register(
        root,
        (
            Sale(today, "今日一", "", 2, 150),
            Sale(today, "今日二", "", 1, 1050),
            Sale(today, "今日作廢", "", 1, 190),
            Sale(other_day, "別日一", "", 3, 120),
            Sale(other_day, "別日作廢", "", 1, 95),
        ),
    )
    in_the_way = root / "in-the-way"
    in_the_way.write_text("")
    with ReceiptStore(folders.receipt_store) as store:
        hand_over(_maker(store, folders), job_of(Sale(today, "今日未能產生", "", 1, 80), in_the_way / "receipts"))
        journal = Journal(store)
        journal.add(job_of(Sale(today, "今日處理中", "", 4, 25), root / "receipts"))
        for receipt in store.list_receipts(search="作廢"):
            journal.begin_void(receipt.number, "客人退貨")
            journal.void(receipt.number)
    return folders

"""The 收據簿 window: the register's receipts newest first, a search box, a month choice, the totals
of today, of the month and of the receipts listed, why the chosen one failed or was voided, and the
acts on it."""

import datetime
import logging

import customtkinter
from PIL import Image

from ..files.folders import Folders, folders_from_environment
from ..files.logs import REGISTER_WINDOW_LOG, file_handler
from ..register.store import ReceiptStore, StoreError
from ..windows.identity import PROGRAM_ICON, REGISTER_WINDOW_CLASS
from ..windows.program_window import make_program_window
from . import list_look, texts
from .background import Background
from .commands import Commands
from .day_and_month import day_and_month, month_of
from .detail_line import DetailLine
from .filter_bar import FilterBar
from .message_line import MessageLine
from .receipt_list import ReceiptList
from .row_texts import detail_text
from .total_lines import TotalLines

logger = logging.getLogger(__name__)

# Receipts written by the running program appear without the user asking.
RELOAD_MS = 3000
CLOSE_RETRY_MS = 200
LOGO_SIZE = 40
WINDOW_SIZE = "900x740"
MINIMUM_SIZE = (760, 420)


class RegisterWindow:
    def __init__(self, folders: Folders, store: ReceiptStore | None, store_problem: str = ""):
        self.folders = folders
        self.store = store
        self.root = make_program_window(texts.WINDOW_TITLE, REGISTER_WINDOW_CLASS)
        self.root.geometry(WINDOW_SIZE)
        self.root.minsize(*MINIMUM_SIZE)
        self.root.grid_columnconfigure(0, weight=1)
        self.root.grid_rowconfigure(2, weight=1)
        self.root.report_callback_exception = self._callback_failed
        self.root.protocol("WM_DELETE_WINDOW", self.close)
        self.background = Background(self.root)
        self._seen_version: int | None = None
        # The day the totals' 今日 is: at midnight they are read again.
        self._today: datetime.date | None = None
        self._page = lambda _offset, _limit: []

        self._build_header()
        self.filters = FilterBar(self.root, on_change=self.start_over)
        self.filters.grid(row=1, column=0, sticky="w", padx=16, pady=(0, 8))
        # The count has a place of its own, so that the periodic reload never hides a message.
        self.count = customtkinter.CTkLabel(self.root, text="", font=list_look.ui_font())
        self.count.grid(row=1, column=0, sticky="e", padx=16, pady=(0, 8))
        self.list = ReceiptList(
            self.root,
            fetch=self._fetch,
            on_open=lambda: self.commands.open(),
            on_select=self._choice_changed,
            on_user_move=self.next_action,
        )
        self.list.grid(row=2, column=0, sticky="nsew", padx=16)
        self.totals = TotalLines(self.root)
        self.totals.grid(row=3, column=0, sticky="ew", padx=16)
        self.detail = DetailLine(self.root)
        self.detail.grid(row=4, column=0, sticky="ew", padx=16)
        self.message = MessageLine(self.root)
        self.commands = Commands(self)
        self.commands.bar.grid(row=5, column=0, sticky="ew", padx=16, pady=(6, 4))
        self.message.grid(row=6, column=0, sticky="ew", padx=16, pady=(0, 12))

        self.store_problem = store_problem
        if store is None:
            self.message.warn(store_problem)
            self.commands.set_enabled(True)
        else:
            self._show(start_over=True, months=True)
            self._choice_changed()
        self.root.after(RELOAD_MS, self._reload_now_and_then)

    def start_over(self) -> None:
        """Shows the newest receipts of the month and search chosen now."""
        self.next_action()
        self._show(start_over=True)

    def next_action(self) -> None:
        """The user does something new: what the window said about the last act goes. A register
        that cannot be used stays said, and so does an act still under way."""
        if self.store is not None and not self.background.busy:
            self.message.clear()

    def reload(self) -> None:
        """Reads the register again, staying where the user is in the list; new months appear."""
        self._show(start_over=False, months=True)

    def let_go_of_store(self) -> None:
        """Closes the register, for a restore to replace it; the list stays as it was shown."""
        if self.store is not None:
            self.store.close()
            self.store = None
        self._page = lambda _offset, _limit: []

    def take_store(self) -> None:
        """Opens the register again and shows it from the top; one that does not open is said."""
        try:
            self.store = ReceiptStore(self.folders.receipt_store)
        except StoreError as error:
            logger.error("register %s unusable: %s", self.folders.receipt_store, error.reason)
            self.store_problem = error.message
            self.message.warn(error.message)
            return
        self.store_problem = ""
        self._show(start_over=True, months=True)
        self._choice_changed()

    def _show(self, *, start_over: bool, months: bool = False) -> None:
        if self.store is None:
            return
        month, search = self.filters.month, self.filters.search_for
        today = datetime.date.today()
        try:
            self._seen_version = self.store.data_version()
            if months:
                self.filters.set_months(self.store.months())
            if search:
                # One pass finds every match and adds up the total; pages are then read by id.
                found = self.store.matches(month=month, search=search)
                ids, count = found.ids, len(found.ids)
                listed = texts.FOUND_TOTAL.format(count=found.issued, total=found.issued_total)
                self._page = lambda offset, limit: self.store.summaries_of(ids[offset : offset + limit])
            else:
                count = self.store.count_receipts(month=month)
                # A month listed whole is added up by the month's line.
                listed = None
                if month is None:
                    issued, total = self.store.issued_total()
                    listed = texts.ALL_LISTED_TOTAL.format(count=issued, total=total)
                self._page = lambda offset, limit: self.store.list_receipts(month=month, limit=limit, offset=offset)
            figures = day_and_month(self.store, month or month_of(today), today)
        except StoreError as error:
            self._store_failed(error)
            return
        self._today = today
        if start_over:
            self.list.show(count)
        else:
            self.list.reload(count)
        if count == 0 and search:
            self.count.configure(text=texts.NOTHING_FOUND)
        else:
            template = texts.COUNT_SEARCHED if search else texts.COUNT
            self.count.configure(text=template.format(count=count))
        month_label = month.text() if month is not None else texts.THIS_MONTH.format(month=month_of(today).text())
        self.totals.show(figures, month_label, listed)

    def _choice_changed(self) -> None:
        self.detail.show(detail_text(self.list.selected()))
        self.commands.follow_choice()

    def _fetch(self, offset: int, limit: int):
        try:
            return self._page(offset, limit)
        except StoreError as error:
            self._store_failed(error)
            return []

    def _store_failed(self, error: StoreError) -> None:
        logger.error("register unusable: %s", error.reason)
        self.message.warn(error.message)

    def close(self) -> None:
        """Closes the window once no act is under way: a void or an export runs to its end."""
        if self.background.busy:
            self.message.say(texts.CLOSING_AFTER_ACT)
            self.root.after(CLOSE_RETRY_MS, self.close)
            return
        self.root.destroy()

    def _callback_failed(self, exc_type, error, traceback) -> None:
        # A fault of ours inside an event: logged in full, said in one line, the window goes on.
        logger.error("register window callback failed", exc_info=(exc_type, error, traceback))
        self.message.warn(texts.UNEXPECTED.format(error=error))

    def _reload_now_and_then(self) -> None:
        """Reads the register again when another program (the receipt worker, the command line)
        has changed it; the window's own acts reload it themselves."""
        if self.store is not None and not self.background.busy:
            try:
                changed = self.store.data_version() != self._seen_version or datetime.date.today() != self._today
            except StoreError as error:
                self._store_failed(error)
            else:
                if changed:
                    self.reload()
        self.root.after(RELOAD_MS, self._reload_now_and_then)

    def _build_header(self) -> None:
        header = customtkinter.CTkFrame(self.root, fg_color="transparent")
        header.grid(row=0, column=0, sticky="ew", padx=16, pady=(12, 8))
        try:
            logo = Image.open(PROGRAM_ICON)
        except OSError as error:
            # The header then shows the title alone.
            logger.warning("register window logo missing: %s", error)
        else:
            image = customtkinter.CTkImage(light_image=logo, dark_image=logo, size=(LOGO_SIZE, LOGO_SIZE))
            customtkinter.CTkLabel(header, image=image, text="").grid(row=0, column=0, padx=(0, 10))
        customtkinter.CTkLabel(header, text=texts.WINDOW_TITLE, font=list_look.title_font()).grid(row=0, column=1)


def run_register_window() -> int:
    """Opens the window on the register in the data folder and returns when it is closed: 0, or 1
    when the register could not be opened (the window then says why)."""
    window = open_register_window()
    try:
        window.root.mainloop()
    finally:
        if window.store is not None:
            window.store.close()
    return 0 if window.store is not None else 1


def open_register_window() -> RegisterWindow:
    folders = folders_from_environment()
    program_logger = logging.getLogger("dudizirivo")
    program_logger.setLevel(logging.INFO)
    program_logger.addHandler(file_handler(folders.log, REGISTER_WINDOW_LOG))
    path = folders.receipt_store
    try:
        store = ReceiptStore(path)
    except StoreError as error:
        # The window still opens, to say what is wrong with the file.
        logger.error("register %s unusable: %s", path, error.reason)
        return RegisterWindow(folders, None, error.message)
    return RegisterWindow(folders, store)

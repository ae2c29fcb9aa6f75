"""The host process: starts the receipt worker, runs the window on the main thread, and after the
window closes waits until every queued job is rendered, then backs the register up into the shop's
backup folder when it has one."""

import contextlib
import datetime
import multiprocessing
import os
import sys

from ..files.folders import folders_from_environment
from ..files.logs import HOST_LOG, open_log
from ..notifications.notifier import Notifier
from ..notifications.outcome_notices import notify_outcomes
from ..notifications.wording import backup_failed_notice, left_waiting_notice
from ..receipts.after_writing import act_after_writing
from ..receipts.first_run import set_up_shop_first
from ..receipts.outcomes import OutcomeDispatcher, log_outcome
from ..receipts.receipt_actions import ReceiptActions
from ..receipts.receipt_contract import CHANNEL_END
from ..receipts.seller_profile import SellerProfile
from ..register.backup import back_up_into_folder
from ..register.database import os_store_error
from ..register.earlier_version import take_over_earlier_version
from ..register.journal import Journal
from ..register.refusals import ActionRefused
from ..register.rescue import take_in_rescued_jobs, write_rescue_file
from ..register.retries import AT_THIS_START, BY_THE_RUNNING_PROGRAM, put_back_text, retry_all
from ..register.store import ReceiptStore, StoreError
from ..windows.shop_messages import tell_the_shop
from .channels import make_channels, send_end_signals
from .close_request import closes_on_request
from .single_instance import ALREADY_RUNNING_MESSAGE, AlreadyRunning, only_instance
from .supervisor import WorkerSupervisor
from .window_loader import load_window


def run(*, retry_failed: bool = False) -> int:
    """Runs the program; 0 when the window closed normally and every job was rendered or set aside,
    1 otherwise, also when another copy is already running or the register cannot be used (a backup
    at close that fails is told in a notification; it leaves no receipt undone). With
    `retry_failed`, the jobs that failed are rendered again first; when another copy runs, they
    are put back for it to render, and that is 0.

    Before the window opens, the register is checked page by page and written once: a damaged,
    foreign, read-only or full one stops the start with the shop's message instead of taking
    receipts it cannot keep."""
    folders = folders_from_environment()
    log = open_log(folders.log, HOST_LOG)
    try:
        with (
            _only_instance(folders),
            closes_on_request(log) as close_request,
            ReceiptStore(folders.receipt_store) as store,
        ):
            store.check_sound()
            host_run = Journal(store).begin_host_run()
            take_over_earlier_version(folders.data, store, log)
            take_in_rescued_jobs(store, folders, log)
            set_up_shop_first(folders.seller_profile, log)
            if retry_failed:
                _requeue_failed_jobs(store, log)
            return _run_program(folders, store, log, close_request, host_run)
    except AlreadyRunning:
        if retry_failed:
            return _hand_failed_jobs_over(folders, log)
        log.warning("not started: another copy of the program is running")
        tell_the_shop(ALREADY_RUNNING_MESSAGE)
        return 1
    except StoreError as error:
        log.error("not started: the register %s cannot be used (%s)", folders.receipt_store, error.reason)
        tell_the_shop(error.message)
        return 1


@contextlib.contextmanager
def _only_instance(folders):
    """The lock of the one running copy, in the data folder; a folder that cannot hold it (a file,
    read-only) is the register's problem, told as such."""
    with contextlib.ExitStack() as held:
        try:
            held.enter_context(only_instance(folders.instance_lock))
        except OSError as error:
            raise os_store_error(folders.receipt_store, error) from error
        yield


def _run_program(folders, store: ReceiptStore, log, close_request, host_run: int) -> int:
    context = multiprocessing.get_context("spawn")
    queues, events = make_channels(context)
    notifier = Notifier(log)
    actions = ReceiptActions(notifier, log, store)
    profile = SellerProfile(folders.seller_profile, log)
    outcomes = OutcomeDispatcher(
        store, log, [log_outcome(log), notify_outcomes(notifier, actions), act_after_writing(profile, actions)]
    )
    supervisor = WorkerSupervisor(context, queues, events, folders, store, outcomes, log, notifier.show, host_run)
    supervisor.start()
    window_closed_cleanly = _run_window(queues, events, log, close_request)
    if not events[CHANNEL_END].is_set():
        # The window failed before it could send its end signals; the worker still needs them.
        send_end_signals(queues, events)
    log.info("waiting for the receipt worker to finish the queued jobs")
    finished = supervisor.wait()
    supervisor.close()
    outcomes.close()
    actions.close()
    unrecorded = supervisor.unrecorded_jobs()
    if not finished and not supervisor.gave_up:
        # Given up on, the worker was told of already; otherwise say what the next start does.
        _tell_waiting(store, notifier, log)
    _back_up(store, profile.backup_folder(), notifier, log)
    notifier.close()
    if unrecorded:
        _rescue(unrecorded, folders, log)
        return 1
    if not finished:
        return 1
    log.info("all receipts done")
    return 0 if window_closed_cleanly else 1


def _back_up(store: ReceiptStore, folder, notifier: Notifier, log) -> None:
    """A copy of the register, with every receipt of this run, into the shop's backup folder."""
    if folder is None:
        return
    try:
        path = back_up_into_folder(store, folder)
    except ActionRefused as refusal:
        # The refusal is the shop's sentence; its cause says what failed, the missing folder has none.
        log.error("backing the register up into %s at close failed: %r", folder, refusal.__cause__ or "no such folder")
        notifier.show(backup_failed_notice(str(refusal)))
        return
    log.info("the register is backed up to %s", path)


def _tell_waiting(store: ReceiptStore, notifier: Notifier, log) -> None:
    try:
        waiting = len(Journal(store).pending())
    except StoreError as error:
        log.error("the jobs left pending cannot be counted (%s)", error.reason)
        waiting = None
    if waiting != 0:
        notifier.show(left_waiting_notice(waiting))


def _rescue(jobs: list[dict], folders, log) -> None:
    stamp = datetime.datetime.now().strftime("%Y%m%d-%H%M%S")
    path = write_rescue_file(jobs, folders, f"{stamp}-{os.getpid()}", log)
    if path is None:
        tell_the_shop(
            f"有 {len(jobs)} 張收據沒能記進收據簿，也找不到地方另存。它們的內容寫在 host.log 裡，"
            "請先清出磁碟空間，並把 host.log 交給技術人員補開。"
        )
        return
    log.error("%d receipt jobs the register did not take are kept in %s for the next start", len(jobs), path)
    tell_the_shop(
        f"有 {len(jobs)} 張收據沒能記進收據簿（磁碟已滿或無法寫入），已另存在 {path}。"
        "請先排除問題（例如清出磁碟空間），下次開啟 dudizirivo 時會自動記進收據簿並輸出。"
    )


def _requeue_failed_jobs(store: ReceiptStore, log) -> None:
    numbers = retry_all(store)
    log.info("%d failed receipt jobs moved back to pending; the worker renders them first", len(numbers))
    print(f"dudizirivo: {put_back_text(numbers, AT_THIS_START)}", file=sys.stderr)


def _hand_failed_jobs_over(folders, log) -> int:
    """The failed jobs put back for the copy that runs already, whose idle worker renders them."""
    try:
        with ReceiptStore(folders.receipt_store) as store:
            numbers = retry_all(store)
    except StoreError as error:
        log.error("failed jobs not put back: the register %s cannot be used (%s)", folders.receipt_store, error.reason)
        tell_the_shop(error.message)
        return 1
    log.info("%d failed receipt jobs moved back to pending for the running copy of the program", len(numbers))
    print(f"dudizirivo: {put_back_text(numbers, BY_THE_RUNNING_PROGRAM)}", file=sys.stderr)
    return 0


def _run_window(queues, events, log, close_request) -> bool:
    if close_request.asked:
        log.info("asked to close before the window was opened: the window is not opened")
        return True
    try:
        load_window()(queues, events)
        log.info("the window closed")
    except Exception as error:
        # The worker must still finish the jobs already queued; the error is reported and the
        # exit status tells it.
        log.exception("the window stopped with an error")
        print(f"dudizirivo: the window stopped with an error --> {error!r}", file=sys.stderr)
        return False
    return True

"""The 收據簿 window without a mouse: Tab reaches every control that can be used now, in the order
they stand, a ring marks the one with the focus, and Enter or Space presses it, in the window and
in its dialogs."""

import pytest

from dudizirivo.register.store import ReceiptStore
from dudizirivo.register_window.keyboard import FOCUS_RING_WIDTH
from tests.support.display import needs_display
from tests.support.window_driver import open_dialog

from .receipt_book import play
from .register import make_register_of_every_status

pytestmark = needs_display

SEARCH, MONTH, LIST = "搜尋", "月份", "清單"


def _focused(window):
    """The control with the focus, by what it says; a button also by whether its ring shows."""
    controls = {window.filters.search: SEARCH, window.filters.month_menu: MONTH, window.list.tree: LIST}
    controls |= {button: text for text, button in window.commands.buttons.items()}
    widget = window.root.focus_get()
    # The search box takes the focus in the entry inside it.
    while widget is not None and widget not in controls:
        widget = widget.master
    if widget is None:
        return None
    rings = [
        text for text, button in window.commands.buttons.items() if button.cget("border_width") == FOCUS_RING_WIDTH
    ]
    return controls[widget], rings


def _tab_round(screen, buyer):
    if buyer:
        screen.click_row(_slot(screen, buyer))
    screen.click(lambda window: window.filters.search)
    seen = [screen.wait_for(_focused)]
    for _ in range(10):
        screen.key("Tab")
        seen.append(screen.wait_for(lambda window: (now := _focused(window)) != seen[-1] and now))
    return seen[1:]


def _slot(screen, buyer):
    def slot(window):
        tree = window.list.tree
        found = [int(item) for item in tree.get_children() if tree.item(item, "values")[2] == buyer]
        return (found[0],) if found else None

    return screen.wait_for(slot)[0]


@pytest.mark.parametrize(
    "buyer, buttons",
    [
        (None, ["開啟", "列印", "作廢", "匯出", "還原"]),
        # 重新輸出 is there to reach only for a failed receipt.
        ("吳家小吃店", ["開啟", "列印", "作廢", "重新輸出", "匯出", "還原"]),
    ],
    ids=["nothing_chosen", "failed_receipt_chosen"],
)
def test_tab_goes_round_every_usable_control_and_rings_the_focused_button(tmp_path, buyer, buttons):
    folders = make_register_of_every_status(tmp_path)

    seen = play(folders.data, _tab_round, buyer)

    order = [MONTH, LIST, *buttons, SEARCH]
    expected = [(name, [name] if name in buttons else []) for name in (order * 2)[:10]]
    assert seen == expected


def _press(screen, tabs, key):
    screen.click(lambda window: window.filters.search)
    screen.key(*["Tab"] * tabs, key)
    said = screen.wait_for(lambda window: window.message.text or open_dialog(window.root))
    if isinstance(said, str):
        return said
    # Xvfb has no window manager to give the new dialog the keyboard: a click on its first choice,
    # 本月 (chosen already), does.
    screen.click(lambda _window: said.choices["month"])
    # 匯出's period dialog: from 本月, Tab goes by 幾個月 and its two months to 整年, Space chooses it.
    screen.key("Tab", "Tab", "Tab", "Tab", "space")
    chosen = screen.wait_for(lambda _window: said.kind.get() != "month" and (said.title(), said.kind.get()))
    screen.key("Escape")
    screen.wait_for(lambda window: open_dialog(window.root) is None)
    return chosen


@pytest.mark.parametrize(
    "tabs, key, outcome",
    [
        (5, "space", "請先在清單中選擇一張收據。"),  # 作廢
        (6, "Return", ("匯出收據", "year")),  # 匯出
    ],
    ids=["void_by_space", "export_by_enter"],
)
def test_enter_or_space_presses_the_focused_button(tmp_path, tabs, key, outcome):
    folders = make_register_of_every_status(tmp_path)

    assert play(folders.data, _press, tabs, key) == outcome


def _month_by_keyboard(screen):
    screen.click(lambda window: window.filters.search)
    screen.key("Tab", "space")
    screen.wait_for(lambda window: window.filters.month_menu.menu.winfo_ismapped())
    # The month chosen now is lit; the next one down is the newest month.
    screen.key("Down", "Return")
    screen.wait_for(lambda window: window.filters.month_menu.get() != "全部")
    return screen.ask(lambda window: window.filters.month_menu.get()), len(screen.rows())


def test_the_month_menu_opens_and_chooses_by_keyboard(register):
    month, rows = play(register.data, _month_by_keyboard)

    assert (month, rows) == ("115年12月", 3)


def _void_by_keyboard(screen, answer):
    screen.click_row(_slot(screen, "陳美麗"))
    screen.key("Tab", "Tab", "Tab")
    screen.wait_for(lambda window: (_focused(window) or [None])[0] == "作廢")
    screen.key("Return")
    asking = screen.dialog()
    screen.click(lambda _window: asking.entry)
    screen.type("客人退貨")
    screen.key("Tab", "space")
    screen.wait_for(lambda window: (dialog := open_dialog(window.root)) is not asking and dialog)
    # The focus starts on the dialog itself: one Tab reaches 作廢, two reach 取消.
    screen.key(*["Tab"] * answer, "Return")
    screen.wait_for(lambda window: open_dialog(window.root) is None)
    # A void runs on in the background until it says it is done.
    return screen.wait_for(lambda window: not window.background.busy)


@pytest.mark.parametrize("tabs, status", [(1, "void"), (2, "issued")], ids=["enter_on_void", "enter_on_cancel"])
def test_enter_in_a_dialog_presses_the_button_with_the_focus(register, tabs, status):
    play(register.data, _void_by_keyboard, tabs)

    with ReceiptStore(register.receipt_store) as store:
        assert store.receipt("115-000003").summary.status == status

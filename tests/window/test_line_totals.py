"""Line totals of the item table, as the refresh writes them into the read-only column."""

import pytest

from tests.support import main_window_widgets as parts
from tests.support.display import needs_display
from tests.support.host_doubles import recording_mappings
from tests.support.main_window import run_gui
from tests.support.window_process import run_in_window_process

from .refresh_probe import RefreshProbe, run_step

pytestmark = needs_display

NINES = "9" * 4300
# (case, quantity, unit price, total shown); one item row each.
CASES = [
    ("2 × 150", "2", "150", "300 元"),
    ("blanks around", " 4 ", "25", "100 元"),
    ("fraction", "1.5", "10", ""),
    ("negative", "-2", "30", "-60 元"),
    ("zero", "0", "30", "0 元"),
    ("full-width digit", "３", "10", "30 元"),
    # (10^4300 - 1)^2, written out.
    ("4300 × 4300 digits", NINES, NINES, "9" * 4299 + "8" + "0" * 4299 + "1 元"),
]
MEGABYTE = 1_000_000


def _item_rows_after_each_refresh(phases):
    """Types each phase's rows ({row: (quantity, unit price)}), waits for a refresh, notes the
    whole table, whether the typed fields kept their texts and how long that refresh took."""
    probe = RefreshProbe().install()
    seen = []

    def type_phase(app, index):
        for row, (quantity, unit_price) in phases[index].items():
            parts.fill_item_row(app, row, f"品項{row}", quantity, unit_price)
        typed = [texts[: parts.TOTAL] for texts in parts.item_rows(app)]
        probe.after_next_run(app, lambda app: note_phase(app, index, typed))

    def note_phase(app, index, typed):
        rows = parts.item_rows(app)
        seen.append({
            "totals": [texts[parts.TOTAL] for texts in rows],
            "typed fields kept": [texts[:parts.TOTAL] for texts in rows] == typed,
            "refresh seconds": probe.runs[-1][1],
        })  # fmt: skip
        if index + 1 < len(phases):
            type_phase(app, index + 1)
        else:
            app.destroy()

    run_gui(*recording_mappings([]), lambda app: run_step(app, lambda app: type_phase(app, 0)))
    return seen


def test_each_row_shows_the_exact_product_or_nothing_and_follows_later_edits(error_log_folder):
    typed = {row: (quantity, unit_price) for row, (_, quantity, unit_price, _) in enumerate(CASES)}
    # Row 0 stops being a whole number; row 3 loses its unit price.
    edited = {0: ("2.0", "150"), 3: ("-2", "")}
    first, second = run_in_window_process(_item_rows_after_each_refresh, [typed, edited])

    assert list(zip((case for case, *_ in CASES), first["totals"])) == [(case, total) for case, *_, total in CASES]
    expected_after_edits = [""] + [total for *_, total in CASES[1:]]
    expected_after_edits[3] = ""
    assert second["totals"] == expected_after_edits
    assert first["typed fields kept"] and second["typed fields kept"]
    assert not error_log_folder.exists(), "the refresh logged an error"


@pytest.mark.parametrize(
    "quantity, unit_price, total",
    [
        ("1" * MEGABYTE, "2", ""),  # far more digits than a whole number may have
        (" " * MEGABYTE + "3", "10", "30 元"),  # blanks before a number are read to the end
        ("5", "x" * MEGABYTE, ""),
    ],
    ids=["digits", "blanks then a number", "letters"],
)
def test_a_pasted_megabyte_is_read_quickly_and_quietly(error_log_folder, quantity, unit_price, total):
    (seen,) = run_in_window_process(_item_rows_after_each_refresh, [{0: (quantity, unit_price)}])

    assert seen["totals"] == [total] + [""] * 6
    assert seen["typed fields kept"]
    assert seen["refresh seconds"] < 0.25
    assert not error_log_folder.exists(), "the refresh logged an error"


def _read_only_texts_after_update(missing_label):
    """An item table made directly on a bare window, with two read-only columns holding an
    old text, three rows and every typed field filled; returns what update() gives and what
    every read-only field then shows."""
    import customtkinter

    from model import GUI as gui_module

    root = customtkinter.CTk()
    try:
        table = gui_module.Entry_Table(root)
        typed = {"商品名稱": "咖啡豆", "商品數量": "2", "商品單價": "150"}
        for label in typed:
            if label != missing_label:
                table.add_entry_name(label, 100)
        read_only = ("商品總額", "備註")
        for label in read_only:
            table.add_entry_name(label, 100, state="disabled")
        table.add_table(3)
        key = table.name_to_random_string
        for label, text in typed.items():
            if label in key:
                for field in table.entry[key[label]]:
                    field.insert(0, text)
        for label in read_only:
            for cell in table.entry[key[label]]:
                cell[0].set("999 元")
        returned = table.update()
        return returned, [[cell[1].get() for cell in table.entry[key[label]]] for label in read_only]
    finally:
        root.destroy()


@pytest.mark.parametrize(
    "missing_label, shown",
    [(None, "300 元"), ("商品數量", ""), ("商品單價", "")],
    ids=["complete", "no quantity column", "no unit price column"],
)
def test_update_writes_every_read_only_column_and_blanks_it_without_quantity_or_price(missing_label, shown):
    returned, read_only_columns = run_in_window_process(_read_only_texts_after_update, missing_label)
    assert returned is None
    assert read_only_columns == [[shown] * 3] * 2

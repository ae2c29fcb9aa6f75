import pytest

from tests.support.display import needs_display
from tests.support.window_process import run_in_window

pytestmark = needs_display


ITEM_COLUMNS = (("商品名稱", 200), ("商品數量", 100), ("商品單價", 100))
TOTAL_COLUMN = ("商品總額", 200)


def item_table(root):
    """The receipt window's item table: three typed columns, a read-only total column, 7 rows."""
    from pelicanworks_model import Customtkinter_Model

    table = Customtkinter_Model().Entry_Table(root)
    for name, width in ITEM_COLUMNS:
        table.add_entry_name(name, width)
    table.add_entry_name(*TOTAL_COLUMN, state="disabled")
    table.add_table(7)
    return table


def set_table_case(root):
    from pelicanworks_model import Customtkinter_Model

    fields = Customtkinter_Model().Set_Table(root)
    fields.add_entry_name("買受人")
    fields.add_entry_name("統一編號")
    empty = fields.get("買受人"), fields.get("統一編號")
    entries = {slave.grid_info()["row"]: slave for slave in root.grid_slaves(column=1)}
    entries[0].insert(0, "王小明")
    entries[1].insert(0, "12345678")
    labels = [root.grid_slaves(row=row, column=0)[0].cget("text") for row in (0, 1)]
    with pytest.raises(KeyError, match="no field labelled '地址'"):
        fields.get("地址")
    with pytest.raises(ValueError, match="already exists"):
        fields.add_entry_name("買受人")
    return empty, labels, fields.get("買受人"), fields.get("統一編號")


def test_set_table_reads_each_field_by_its_label_in_added_order():
    empty, labels, buyer, tax_number = run_in_window(set_table_case)
    assert empty == ("", "")
    assert labels == ["買受人", "統一編號"]
    assert (buyer, tax_number) == ("王小明", "12345678")


def columns_case(root):
    import customtkinter

    table = item_table(root)
    names = [name for name, _ in ITEM_COLUMNS] + [TOTAL_COLUMN[0]]
    keys = [table.name_to_random_string[name] for name in names]
    records = [table.entry_name[key] for key in keys]
    total_cells = table.entry[keys[3]]
    last_row = [table.entry[key][6] for key in keys[:3]] + [total_cells[6][1]]
    return {
        "keys_in_order": list(table.entry_name) == keys == list(table.entry),
        "keys_distinct_strings": len(set(keys)) == 4 and all(isinstance(key, str) and key not in names for key in keys),
        "record_names": [record[0] for record in records],
        "states": [record[3] for record in records],
        "row_counts": [len(table.entry[key]) for key in keys],
        "typed_cells_are_entries": all(
            isinstance(cell, customtkinter.CTkEntry) for key in keys[:3] for cell in table.entry[key]
        ),
        "total_cells_disabled": all(cell[1].cget("state") == "disabled" for cell in total_cells),
        "header_row": [root.grid_slaves(row=0, column=c)[0].cget("text") for c in range(4)],
        "widths": [field.cget("width") for field in last_row],
    }


def test_entry_table_declares_keyed_columns_with_their_state_and_rows():
    result = run_in_window(columns_case)
    assert result == {
        "keys_in_order": True,
        "keys_distinct_strings": True,
        "record_names": ["商品名稱", "商品數量", "商品單價", "商品總額"],
        "states": ["normal", "normal", "normal", "disabled"],
        "row_counts": [7, 7, 7, 7],
        "typed_cells_are_entries": True,
        "total_cells_disabled": True,
        "header_row": ["商品名稱", "商品數量", "商品單價", "商品總額"],
        "widths": [200, 100, 100, 200],
    }


def get_case(root):
    table = item_table(root)
    key = table.name_to_random_string
    table.entry[key["商品名稱"]][0].insert(0, "咖啡豆")
    table.entry[key["商品數量"]][0].insert(0, "3")
    table.entry[key["商品單價"]][0].insert(0, "200")
    table.entry[key["商品數量"]][6].insert(0, " ３ ")
    table.entry[key["商品總額"]][0][0].set("600 元")
    shown = table.entry[key["商品總額"]][0][1].get()
    return table.get(), shown


def test_get_gives_columns_of_row_texts_including_the_read_only_column():
    columns, shown = run_in_window(get_case)
    empty_rows = [""] * 6
    assert columns == [
        ["咖啡豆"] + empty_rows,
        ["3"] + [""] * 5 + [" ３ "],
        ["200"] + empty_rows,
        ["600 元"] + empty_rows,
    ]
    assert shown == "600 元"


def unchanged_total_case(root):
    table = item_table(root)
    text, field = table.entry[table.name_to_random_string["商品總額"]][2]
    writes = []
    field.cget("textvariable").trace_add("write", lambda *_: writes.append(text.get()))
    for value in ("300 元", "300 元", "300 元", "", "", "-60 元"):
        text.set(value)
    return writes


def test_read_only_text_is_written_only_when_it_changes():
    assert run_in_window(unchanged_total_case) == ["300 元", "", "-60 元"]


def late_column_case(root):
    from pelicanworks_model import Customtkinter_Model

    table = Customtkinter_Model().Entry_Table(root)
    table.add_entry_name("商品名稱", 200)
    table.add_table(2)
    table.add_entry_name("商品總額", 200, state="disabled")
    table.add_table(1)
    with pytest.raises(ValueError, match="already exists"):
        table.add_entry_name("商品名稱", 100)
    return [len(rows) for rows in table.entry.values()], table.get()


def test_every_column_has_a_field_in_every_row_whatever_the_call_order():
    row_counts, columns = run_in_window(late_column_case)
    assert row_counts == [3, 3]
    assert columns == [["", "", ""], ["", "", ""]]

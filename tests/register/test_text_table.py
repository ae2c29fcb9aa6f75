"""Terminal tables: a Chinese character takes two columns, so the text is checked column by column
as a terminal shows it, not measured with the program's own width function."""

from dudizirivo.register.text_table import table


def test_chinese_and_latin_cells_line_up_with_chinese_two_columns_wide():
    shown = table(["品名", "數量"], [["紅茶", "2"], ["Latte", "10"], ["無糖綠茶", "1"]], right_aligned={1})

    assert shown.splitlines() == [
        "品名      數量",
        "--------  ----",
        "紅茶         2",
        "Latte       10",
        "無糖綠茶     1",
    ]


def test_a_long_chinese_cell_is_cut_to_thirty_columns_with_the_mark():
    assert table(["品名", "數量"], [["很" * 20, "3"]]).splitlines() == [
        "品名                           數量",
        "-----------------------------  ----",
        "很很很很很很很很很很很很很很…  3",
    ]

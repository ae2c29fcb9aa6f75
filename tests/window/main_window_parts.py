"""Finds the parts of the live main window by walking its widget tree (window process side).

The window is built in a fixed order, so each part is reached by its position among its
parent's children: the five row frames of the window, then the inner frames inside them.
"""

import os

ROW_FRAMES = ("FF", "AA", "BB", "DD", "EE")
ITEM_COLUMNS = ("商品名稱", "商品數量", "商品單價", "商品總額")
NAME, QUANTITY, UNIT_PRICE, TOTAL = range(len(ITEM_COLUMNS))


def row_frames(app):
    return dict(zip(ROW_FRAMES, app.winfo_children(), strict=True))


def header(app):
    return row_frames(app)["FF"].winfo_children()[0]


def icon_panel(app):
    """The header's right part: the three image buttons above the template menu."""
    return row_frames(app)["FF"].winfo_children()[1]


def buyer_panel(app):
    return row_frames(app)["AA"].winfo_children()[0].winfo_children()[0]


def output_panel(app):
    return row_frames(app)["BB"]


def total_line(app):
    """The second frame in EE's cell: the total label and the two stamp check boxes."""
    return row_frames(app)["EE"].winfo_children()[1]


def total_text(app):
    return total_line(app).winfo_children()[0].cget("text")


def item_table(app):
    return row_frames(app)["DD"].winfo_children()[0]


def item_cell(app, row, column):
    """Entry field of item row `row` (0-6); grid row 0 holds the column headers."""
    return item_table(app).grid_slaves(row=row + 1, column=column)[0]


def image_name(button):
    """File name of the image a button shows."""
    return os.path.basename(button.cget("image").cget("light_image").filename)


def type_text(field, text):
    field.delete(0, "end")
    field.insert(0, text)


def fill_item_row(app, row, name, quantity, unit_price):
    for column, text in ((NAME, name), (QUANTITY, quantity), (UNIT_PRICE, unit_price)):
        type_text(item_cell(app, row, column), text)


def item_rows(app, rows=7):
    """Texts of every item row, one list of four column texts per row."""
    return [[item_cell(app, row, column).get() for column in range(len(ITEM_COLUMNS))] for row in range(rows)]

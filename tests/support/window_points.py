"""Where a user clicks in the main window, for tests and benchmarks that drive the running program
with real X input.

The window has a fixed layout, so the points were measured once: under Xvfb (customtkinter
scaling 1.0 on Linux), the centre of each widget from Tk's winfo_rootx/rooty/width/height,
relative to the main window, read in a window run with tests/support/main_window.run_gui. The window
size is kept beside them: when it changes, the layout has changed and the points must be measured
again.
"""

WINDOW_TITLE = "dudizirivo"
WINDOW_SIZE = (720, 575)

BUYER = (222, 107)
TAX_NUMBER = (222, 145)
OUTPUT_BUTTON = (560, 128)
EXEMPT_STAMP_BOX = (587, 497)  # the box of 免用統一發票章

_ITEM_COLUMNS_X = (118, 284, 400)  # 商品名稱, 商品數量, 商品單價
_FIRST_ITEM_ROW_Y = 239
_ITEM_ROW_PITCH = 34
ITEM_ROWS = 7


def item_fields(row: int) -> tuple[tuple[int, int], ...]:
    """Points of the name, quantity and unit price fields of item row `row` (0 at the top)."""
    if not 0 <= row < ITEM_ROWS:
        raise IndexError(f"item row {row} is not one of the window's {ITEM_ROWS}")
    y = _FIRST_ITEM_ROW_Y + row * _ITEM_ROW_PITCH
    return tuple((x, y) for x in _ITEM_COLUMNS_X)

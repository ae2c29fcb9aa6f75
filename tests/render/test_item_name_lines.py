"""A long item name takes a second line in its cell; only a name longer than two lines is cut, with ….

The lines are read back from the PDF with their boxes. A row's cell is found from its amount, which
each row has its own of: the rows' amounts are one row height apart, and the cell is the band of that
height around it, left of the 數量 column.
"""

from typing import NamedTuple

import pytest

from dudizirivo.receipts.receipt_contract import WARNING_TEXT_CUT

from .receipts import SELLER, pdf_words, receipt_job

# Names of one line, two lines and more than two at the row height of a page with seven row lines
# and of one with twenty, where the rows are lowest.
SHORT = "拿鐵咖啡"
NAMES = {
    "seven_rows": {
        "two_lines": "季節限定手作草莓鮮奶油蛋糕附伯爵紅茶",
        "two_lines_of_words": "Organic single origin Ethiopian coffee beans, 500 g",
        "cut": "非常長的商品名稱" * 5,
    },
    "twenty_rows": {
        "two_lines": "季節限定手作草莓鮮奶油蛋糕附伯爵紅茶與綜合莓果優格杯及手工餅乾禮盒" * 2,
        "two_lines_of_words": "Organic single origin Ethiopian coffee beans, light roast, 500 g bag, handwritten label",
        "cut": "非常長的商品名稱" * 12,
    },
}
FILLERS = {"seven_rows": 0, "twenty_rows": 15}
# The box of a line's text spans its line height; this much is left for rounding.
SLACK = 0.3


class Line(NamedTuple):
    text: str
    left: float
    right: float
    middle: float


class Cell(NamedTuple):
    lines: list
    top: float
    bottom: float

    def texts(self):
        return [line.text for line in self.lines]

    def holds_its_lines(self):
        """Each line's height, the distance between the lines, lies inside the cell."""
        pitch = self.lines[1].middle - self.lines[0].middle
        return self.lines[0].middle - pitch / 2 >= self.top - SLACK and self.lines[-1].middle + pitch / 2 <= (
            self.bottom + SLACK
        )


def name_cells(pdf, count):
    """The name cells of the first `count` rows."""
    words = pdf_words(pdf)
    quantity_left = next(w.left for w in words if w.text == "數")
    amounts = [max((w for w in words if w.text == str(100 + row)), key=lambda w: w.left).middle for row in range(count)]
    row_height = (amounts[-1] - amounts[0]) / (count - 1)
    cells = []
    for middle in amounts:
        top, bottom = middle - row_height / 2, middle + row_height / 2
        lines = {}
        for word in sorted(words, key=lambda w: w.left):
            if word.right < quantity_left and top < word.middle < bottom:
                lines.setdefault(round(word.middle, 1), []).append(word)
        cells.append(
            Cell(
                [Line(" ".join(w.text for w in ws), ws[0].left, ws[-1].right, y) for y, ws in sorted(lines.items())],
                top,
                bottom,
            )
        )
    return cells


@pytest.mark.parametrize("template", ["一般格式", "貓咪格式"])
@pytest.mark.parametrize("page", ["seven_rows", "twenty_rows"])
def test_long_names_take_a_second_line_and_only_longer_ones_are_cut(renderer, tmp_path, template, page):
    names = NAMES[page]
    order = [SHORT, names["two_lines"], names["two_lines_of_words"], names["cut"], SHORT]
    order += [f"品項{i}" for i in range(FILLERS[page])]
    items = [(name, 1, 100 + row) for row, name in enumerate(order)]
    pdf = tmp_path / "r.pdf"
    warnings = renderer.render_receipt(receipt_job(template, items=items), "115-000500", SELLER, str(pdf), None)
    cuts = [warning for warning in warnings if warning[0] == WARNING_TEXT_CUT]
    assert cuts == [(WARNING_TEXT_CUT, "item 4 name is too long to print in full")]

    first, two_lines, two_lines_of_words, cut, after_cut = name_cells(pdf, len(items))[:5]
    assert first.texts() == [SHORT]
    assert after_cut.texts() == [SHORT]

    assert len(two_lines.lines) == 2 and two_lines.holds_its_lines()
    assert "".join(two_lines.texts()) == names["two_lines"]

    # Broken at a space: no word is split over the lines.
    assert len(two_lines_of_words.lines) == 2 and two_lines_of_words.holds_its_lines()
    assert " ".join(two_lines_of_words.texts()) == names["two_lines_of_words"]

    # Two lines, the second ending in …: the PDF keeps what the … stands for as its text, so what is
    # shown is counted from the lines' widths (a Chinese character is one em wide).
    assert len(cut.lines) == 2 and cut.holds_its_lines()
    first_line = cut.lines[0]
    em = (first_line.right - first_line.left) / len(first_line.text)
    assert names["cut"].startswith(first_line.text)
    assert sum(round((line.right - line.left) / em) for line in cut.lines) < len(names["cut"])


def test_a_pasted_line_break_starts_no_line_of_its_own(renderer, tmp_path):
    items = [("甲\n乙\n丙\n丁\n戊\n己", 1, 100), (SHORT, 1, 101)]
    pdf = tmp_path / "r.pdf"
    renderer.render_receipt(receipt_job(items=items), "115-000501", SELLER, str(pdf), None)
    pasted, after = name_cells(pdf, len(items))
    assert len(pasted.lines) == 1
    assert after.texts() == [SHORT]

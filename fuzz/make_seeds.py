#!/usr/bin/env python3
"""Writes the seed inputs and dictionaries of the fuzz targets.

Usage: make_seeds.py OUT_DIR. Each target gets OUT_DIR/<target>/ with one file
per seed; OUT_DIR/number_texts.dict and OUT_DIR/row_texts.dict hold the
characters the whole-number rule treats specially. Seeds are made here rather
than kept in the repository, as the longest run to tens of kilobytes.
"""

import hashlib
import pathlib
import sys
import unicodedata

# Python's default int_max_str_digits: the digit limit of the whole-number rule.
LIMIT = sys.get_int_max_str_digits()
# Lifted here, as some seed amounts have more digits than str() allows by default.
sys.set_int_max_str_digits(0)

# Cuts a row-amounts input into cells; no UTF-8 text holds this byte.
CELL_SEPARATOR = b"\xff"

NUMBER_TEXTS = [
    "0",
    "42",
    "-0",
    "+5",
    "007",
    " \t\n\v\f\r7\r",
    "\u3000-1_000\u3000",
    "\u00a05\u0085",
    "\u20285\u2029",
    "\uff11\uff12",
    "\u0663",
    "1\u0662\uff13\u0664\U0001d7d3",
    "0_0",
    "1__0",
    "_1",
    "1_",
    "+_1",
    "- 5",
    "+-5",
    "1 2",
    "\x1c5",
    "5\x1f",
    "5\x00",
    "\u00b2",
    "\u22125",
    "1.5",
    "0x10",
    "7" * LIMIT,
    "7" * (LIMIT + 1),
    "0" + "1" * LIMIT,
    " -" + "9" * LIMIT + " ",
    "1_" * (LIMIT - 1) + "1",
    "\uff17" * LIMIT,
    "\U0001d7d7" * LIMIT,
    "\U0001d7d7" * (LIMIT + 1),
]

NOT_UTF8 = [b"\xc0\xb5", b"\xed\xa0\x805", b"\xf4\x90\x80\x80", b"5\x80", b"5\xe3\x80", b"\xff5"]

AMOUNTS = [
    0,
    1,
    10,
    1005,
    1050,
    1300,
    100010,
    10100,
    999999,
    100001000,
    1000100000,
    10**16,
    12 * 10**15,
    10**20 - 1,
    10**20,
    10**20 + 5,
    10**24 + 10**15,
    10**36,
    10**40 + 10**17 + 1,
    -1300,
    -(10**20),
    int("1000" * 40),
    int("10000000001" * 10),
    10 ** (2 * LIMIT + 1) - 1,
]

ROWS = [
    [("茶葉", "3", "200")],
    [("", "1", "999999")],
    [("", "1", "999999"), ("", "1", "1")],
    [("", "-5", "7"), ("名", "", ""), ("", "", "3")],
    [(" ", " ", "1")],
    [("", "\uff13", "\u0662\u0660\u0660"), ("", "1_000", "\u30002\u3000")],
    [("", "1.5", "2")],
    [("", "9" * LIMIT, "9" * LIMIT), ("", "-" + "9" * LIMIT, "9" * LIMIT)],
    [("", "7" * (LIMIT + 1), "1")],
]


def amount_seed(amount):
    """Sign byte, then one byte per decimal digit."""
    return bytes([1 if amount < 0 else 0]) + bytes(int(c) for c in str(abs(amount)))


def rows_seed(rows):
    return CELL_SEPARATOR.join(text.encode() for row in rows for text in row)


def special_characters():
    """Every blank and the 0 and 7 of every script's digits, and near misses."""
    characters = ["_", "+", "-", "\x1c", "\u00b2", "\u2163", "\uff0b", "\u2212"]
    for code_point in range(sys.maxunicode + 1):
        character = chr(code_point)
        if character.isspace() or unicodedata.decimal(character, -1) in (0, 7):
            characters.append(character)
    return characters


def dictionary(entries):
    return "".join('"' + "".join(f"\\x{b:02x}" for b in entry) + '"\n' for entry in entries)


def write_seeds(folder, seeds):
    folder.mkdir(parents=True, exist_ok=True)
    for seed in seeds:
        (folder / hashlib.sha1(seed).hexdigest()).write_bytes(seed)


def main():
    out = pathlib.Path(sys.argv[1])
    write_seeds(out / "whole_number_fuzzer", [t.encode() for t in NUMBER_TEXTS] + NOT_UTF8)
    write_seeds(out / "financial_numerals_fuzzer", [amount_seed(a) for a in AMOUNTS])
    write_seeds(out / "row_amounts_fuzzer", [rows_seed(r) for r in ROWS])
    characters = [c.encode() for c in special_characters()]
    (out / "number_texts.dict").write_text(dictionary(characters))
    (out / "row_texts.dict").write_text(dictionary(characters + [CELL_SEPARATOR]))


if __name__ == "__main__":
    main()

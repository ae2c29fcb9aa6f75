"""The core's character classes agree with this Python on every code point."""

import unicodedata

ASCII_BLANKS = " \t\n\v\f\r"


def test_digit_values_match_unicodedata(probe):
    wrong = [f"U+{cp:04X}" for cp in range(0x110000) if probe.digit_value(cp) != unicodedata.decimal(chr(cp), -1)]
    assert wrong == []


def test_blanks_are_ascii_six_and_isspace_beyond(probe):
    wrong = [
        f"U+{cp:04X}"
        for cp in range(0x110000)
        if probe.is_blank(cp) != (chr(cp) in ASCII_BLANKS if cp < 0x80 else chr(cp).isspace())
    ]
    assert wrong == []

"""The core reads whole numbers exactly as CPython's int(text) does."""

import random
import sys
import unicodedata

import pytest
from hypothesis import given, settings
from hypothesis import strategies as st

LIMIT = 4300

DIGITS = [chr(cp) for cp in range(sys.maxunicode + 1) if unicodedata.decimal(chr(cp), -1) >= 0]
ZEROS = [d for d in DIGITS if unicodedata.decimal(d) == 0]  # one per script
# Every str.isspace() character, the ASCII \x1c..\x1f too: int() refuses those.
SPACES = [chr(cp) for cp in range(sys.maxunicode + 1) if chr(cp).isspace()]
SIGNS = ["+", "-", "\uff0b", "\u2212", "\u207a"]  # ASCII ones and look-alikes


def python_int(text):
    try:
        return int(text)
    except ValueError:
        return None


digit = st.sampled_from(DIGITS)
space = st.sampled_from(SPACES)
token = st.one_of(digit, digit, space, st.sampled_from(SIGNS), st.just("_"), st.characters())


def with_one_token_inserted(draw, text):
    if not draw(st.booleans()):
        return text
    at = draw(st.integers(0, len(text)))
    return text[:at] + draw(token) + text[at:]


@st.composite
def numbers_with_surroundings(draw, digit_groups):
    before = "".join(draw(st.lists(space, max_size=3)))
    sign = draw(st.sampled_from(["", "+", "-"]))
    after = "".join(draw(st.lists(space, max_size=3)))
    text = before + sign + "_".join(draw(digit_groups)) + after
    return with_one_token_inserted(draw, text)


short_groups = st.lists(st.lists(digit, min_size=1, max_size=6).map("".join), min_size=1, max_size=5)


@st.composite
def groups_near_limit(draw):
    """Digit groups holding LIMIT-3 .. LIMIT+3 digits, one script or mixed, maybe zero-led."""
    count = draw(st.integers(LIMIT - 3, LIMIT + 3))
    # A seeded generator rather than st.randoms(): thousands of draws would each
    # count as input for Hypothesis and trip its size checks.
    rnd = random.Random(draw(st.integers(0, 2**32)))
    if draw(st.booleans()):
        digits = [rnd.choice(DIGITS) for _ in range(count)]
    else:
        zero = ord(draw(st.sampled_from(ZEROS)))
        digits = [chr(zero + rnd.randrange(10)) for _ in range(count)]
    leading_zeros = draw(st.integers(0, 3))
    digits[:leading_zeros] = ["0"] * min(leading_zeros, count)
    size = draw(st.sampled_from([count, 1, 3]))  # no underscores, or groups of one or three
    return ["".join(digits[i : i + size]) for i in range(0, count, size)]


@settings(max_examples=600, deadline=None)
@given(st.lists(token, max_size=20).map("".join))
def test_random_token_soup(probe, text):
    assert probe.parse(text) == python_int(text)


@settings(max_examples=600, deadline=None)
@given(numbers_with_surroundings(short_groups))
def test_short_numbers_with_blanks_signs_and_underscores(probe, text):
    assert probe.parse(text) == python_int(text)


@settings(max_examples=150, deadline=None)
@given(numbers_with_surroundings(groups_near_limit()))
def test_numbers_around_the_digit_limit(probe, text):
    assert probe.parse(text) == python_int(text)


TRICKY = [
    # Blanks and signs.
    "  \t\t  314  \t\t  ",
    "  1x",
    "  1\x02  ",
    "",
    " ",
    "  \t\t  ",
    "\u0200",
    "\N{EM SPACE}-3\N{EN SPACE}",
    "+",
    "-",
    "- 1",
    "+ 1",
    " + 1 ",
    "--1",
    "+-1",
    "\x1c5",
    "5\x1f",
    "\x855\x85",
    "\u30005\u3000",
    "5\x00",
    "5\x7f",
    "\ud8005",
    "5\udfff",
    # Underscores, and literals that only int(text, 0) or the compiler would take.
    "0_100",
    "_100",
    "+_100",
    "1__00",
    "100_",
    "0_7",
    "09_99",
    "4_______2",
    "0_0_0",
    "1_0000_0000",
    "0_",
    "0b1001_0100",
    "0x_f",
    "0o5_7_7",
    "1_00_00.5",
    "1e1_0",
    "1_e1",
    # Digits that are not ASCII, and characters that look like digits but are not decimal.
    "१२३४५६७८९०1234567890",
    "١٢٣٤٥٦٧٨٩٠",
    "\uff11\uff12",
    "\U0001d7d3",
    "\u00b2",
    "\u2163",
    "\u2460",
    "\u3007",
    "\u4e00",
    # The digit limit: leading zeros count, the sign, blanks and underscores do not.
    "1" * LIMIT,
    "1" * (LIMIT + 1),
    "0" * (LIMIT + 1),
    "0" + "1" * LIMIT,
    "-" + "5" * LIMIT,
    "+" + "5" * LIMIT,
    " " + "5" * LIMIT + " ",
    "1_11" * (LIMIT // 3),
    "1_11" * (LIMIT // 3) + "_111",
    "1" * (LIMIT + 1) + "x",
    "1" * (LIMIT + 1) + "__1",
    "x" + "1" * (LIMIT + 1),
    # Pasted megabytes: junk stops at once, digits at the limit, blanks are read through.
    "x" * 1_000_000,
    "7" * 1_000_000,
    " " * 1_000_000 + "5",
    "\u3000" * 300_000 + "5",
]


@pytest.mark.parametrize("text", TRICKY, ids=lambda text: ascii(text[:24]) + f"_len{len(text)}")
def test_tricky_texts(probe, text):
    assert probe.parse(text) == python_int(text)

"""Random texts for the window's entries: numbers as int() reads them, near misses, and what a
careless paste or a hostile user brings (blanks of every kind, digits of every script, signs,
underscores, control characters, emoji, right-to-left text, megabyte pastes, 4300-digit runs).
"""

from __future__ import annotations

import functools
import random
import sys

from .receipt_reference import AMOUNT_LIMIT

# Python's default int_max_str_digits: int() refuses more digits than this.
DIGIT_LIMIT = 4300
MEGABYTE = 1_000_000

# Look like blanks, signs, underscores or digits to a person, but int() rejects them.
NEAR_BLANKS = "\u200b\u200e\u200f\u2060\ufeff\u180e"
NEAR_SIGNS = "\u2212\uff0b\uff0d\ufe63\u2012\u2013"
NEAR_UNDERSCORES = "\uff3f\u2017"
NEAR_DIGITS = "²³¹①⑩Ⅻ〇一二三十百千萬壹貳ⅷ\u0375"
CONTROLS = "".join(map(chr, [*range(0x01, 0x09), 0x0E, 0x1B, 0x7F, *range(0x80, 0x85), *range(0x86, 0xA0)]))
NUL = "\x00"
EMOJI = ["😀", "👨\u200d👩\u200d👧", "🇹🇼", "👍🏽", "1\ufe0f\u20e3", "🧾", "\U0001f4b0", "☕\ufe0f"]
RIGHT_TO_LEFT = ["\u202e", "\u202b", "\u2067", "\u200f", "שלום", "مرحبا", "\u202c", "\u2069", "ﷺ"]
WORDS = ["茶", "咖啡", "紅茶拿鐵", "便當", "Tea", "餅乾", "水果禮盒", "運費", "退款", "  ", "王小明"]
SIGNS = "+-"
SURROGATES_START, SURROGATE_COUNT = 0xD800, 0x800


@functools.cache
def blanks() -> str:
    """Every character int() strips around a number (str.isspace is the same test)."""
    return "".join(c for c in map(chr, range(sys.maxunicode + 1)) if c.isspace())


@functools.cache
def digit_scripts() -> tuple[str, ...]:
    """The ten digits of every script, zero first: ASCII, full-width, Arabic-Indic, Devanagari…"""
    zeros = [c for c in map(chr, range(sys.maxunicode + 1)) if c.isdecimal() and int(c) == 0]
    return tuple("".join(chr(ord(zero) + value) for value in range(10)) for zero in zeros)


class HostileTexts:
    """Draws texts from one seeded generator, so a seed replays the same texts."""

    def __init__(self, rng: random.Random):
        self.rng = rng

    def blank_run(self, most: int = 4) -> str:
        return "".join(self.rng.choice(blanks()) for _ in range(self.rng.randint(1, most)))

    def digits(self, count: int) -> str:
        """`count` random digits in one script, now and then switching script mid-number."""
        rng, scripts = self.rng, digit_scripts()
        script = scripts[0] if rng.random() < 0.5 else rng.choice(scripts)
        out = []
        for _ in range(count):
            if rng.random() < 0.02:
                script = rng.choice(scripts)
            out.append(script[rng.randrange(10)])
        return "".join(out)

    def written_number(self, value: int) -> str:
        """`value` as int() accepts it: another script, single underscores, blanks and a sign."""
        rng = self.rng
        script = digit_scripts()[0] if rng.random() < 0.6 else rng.choice(digit_scripts())
        body = "".join(script[int(d)] for d in str(abs(value)))
        if rng.random() < 0.2:
            body = "0" * rng.randint(1, 3) + body
        if rng.random() < 0.15 and len(body) > 1:
            cut = rng.randint(1, len(body) - 1)
            body = body[:cut] + "_" + body[cut:]
        sign = "-" if value < 0 else rng.choice(["", "", "", "+"])
        before = self.blank_run() if rng.random() < 0.2 else ""
        after = self.blank_run() if rng.random() < 0.2 else ""
        return before + sign + body + after

    def amount(self) -> int:
        rng = self.rng
        kind = rng.random()
        if kind < 0.5:
            value = rng.randint(0, 120)
        elif kind < 0.75:
            value = rng.randint(0, 2 * AMOUNT_LIMIT)
        elif kind < 0.9:
            value = AMOUNT_LIMIT + rng.randint(-3, 3)
        else:
            value = 10 ** rng.randint(6, 60) + rng.randint(-2, 2)
        return -value if rng.random() < 0.1 else value

    def number(self) -> str:
        return self.written_number(self.amount())

    def long_run(self) -> str:
        """A digit run around the 4300-digit limit, perhaps signed, padded or with underscores."""
        rng = self.rng
        count = DIGIT_LIMIT + rng.randint(-3, 3)
        run = self.digits(count)
        if rng.random() < 0.3:
            run = run.replace(run[0], "0", 1)
        if rng.random() < 0.3:
            # Underscores do not count as digits.
            cut = rng.randint(1, len(run) - 1)
            run = run[:cut] + "_" + run[cut:]
        sign = rng.choice(["", "", "-", "+"])
        return sign + run + (self.blank_run() if rng.random() < 0.3 else "")

    def near_miss(self) -> str:
        """A number with one thing int() refuses (or, for some, accepts) put into it."""
        rng = self.rng
        text = self.number()
        spoilers = [
            rng.choice(NEAR_BLANKS),
            rng.choice(NEAR_SIGNS),
            rng.choice(NEAR_UNDERSCORES),
            rng.choice(NEAR_DIGITS),
            rng.choice(CONTROLS),
            rng.choice(EMOJI),
            rng.choice(RIGHT_TO_LEFT),
            rng.choice(blanks()),
            rng.choice(SIGNS),
            "_",
            "__",
            ".",
            ".5",
            "e3",
            "0x",
            NUL,
        ]
        spoiler = rng.choice(spoilers)
        where = rng.randint(0, len(text))
        if rng.random() < 0.3 and text:
            return text[:where] + spoiler + text[where + 1 :]
        return text[:where] + spoiler + text[where:]

    def any_character(self) -> str:
        """Any character up to plane 2 but a lone surrogate, which no keyboard or paste brings."""
        code = self.rng.randint(0x20, 0x2FFFF - SURROGATE_COUNT)
        return chr(code + SURROGATE_COUNT if code >= SURROGATES_START else code)

    def garbage(self) -> str:
        rng = self.rng
        pieces = [
            lambda: rng.choice(WORDS),
            lambda: rng.choice(EMOJI),
            lambda: rng.choice(RIGHT_TO_LEFT),
            lambda: rng.choice(CONTROLS),
            lambda: self.blank_run(2),
            lambda: self.digits(rng.randint(1, 4)),
            lambda: rng.choice(SIGNS + "_"),
            lambda: rng.choice(NEAR_DIGITS + NEAR_SIGNS + NEAR_BLANKS),
            self.any_character,
        ]
        return "".join(rng.choice(pieces)() for _ in range(rng.randint(1, 12)))

    def megabyte(self) -> str:
        """A paste of about a megabyte: blanks around a number (which int() accepts), a digit run far
        past the limit, underscored digits, or junk."""
        rng = self.rng
        kind = rng.randrange(4)
        if kind == 0:
            pad = MEGABYTE // 2
            return rng.choice(blanks()) * pad + self.number().strip() + rng.choice(blanks()) * pad
        if kind == 1:
            return self.digits(MEGABYTE)
        if kind == 2:
            return "_".join(["1"] * (MEGABYTE // 2))
        chunk = self.garbage() or "x"
        return chunk * (MEGABYTE // len(chunk))

    def for_number_field(self) -> str:
        """Text for a quantity or unit price field."""
        return self._pick(
            [
                (28, lambda: ""),
                (34, self.number),
                (16, self.near_miss),
                (5, self.blank_run),
                (9, self.garbage),
                (6, self.long_run),
                (1, self.megabyte),
            ]
        )

    def for_text_field(self) -> str:
        """Text for an item name, the buyer or the tax number."""
        return self._pick(
            [
                (30, lambda: ""),
                (30, lambda: self.rng.choice(WORDS)),
                (5, self.blank_run),
                (20, self.garbage),
                (10, self.number),
                (2, self.long_run),
                (1, self.megabyte),
            ]
        )

    def fragment(self) -> str:
        """A short piece typed into the middle of a field."""
        return self._pick(
            [
                (4, lambda: self.digits(self.rng.randint(1, 3))),
                (2, lambda: self.blank_run(2)),
                (2, lambda: self.rng.choice(SIGNS + "_")),
                (2, self.garbage),
            ]
        )

    def _pick(self, weighted):
        weights, makers = zip(*weighted)
        return self.rng.choices(makers, weights)[0]()

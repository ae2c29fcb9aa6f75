"""Texts shortened to fit a fixed place of the form, so that a long name never widens the window."""

import customtkinter

ELLIPSIS = "…"


def one_line(text: str, font: customtkinter.CTkFont, width: int) -> str:
    """`text`, shortened in the middle with … until it fits `width` pixels on one line: a file or
    folder name keeps its start (the drive) and its end (the name and extension)."""
    shortened, keep = text, len(text)
    while font.measure(shortened) > width and keep > 1:
        keep -= 1
        shortened = text[: (keep + 1) // 2] + ELLIPSIS + text[len(text) - keep // 2 :]
    return shortened

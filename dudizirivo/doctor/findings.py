"""What one check found: present or missing, in the shop's words, with what to do when missing."""

import sys
from dataclasses import dataclass


@dataclass(frozen=True)
class Finding:
    present: bool
    # What was found, or what is missing.
    text: str
    # How to add what is missing; empty when `text` already says it.
    fix: str = ""


def present(text: str) -> Finding:
    return Finding(True, text)


def missing(text: str, fix: str = "") -> Finding:
    return Finding(False, text, fix)


def by_platform(*, windows: str, macos: str, linux: str) -> str:
    """The one of three texts that fits this computer."""
    if sys.platform == "win32":
        return windows
    if sys.platform == "darwin":
        return macos
    return linux

"""A register with one page overwritten by garbage, as a failing disk sector leaves it."""

import contextlib
import sqlite3
from pathlib import Path

# Where the page size sits in every SQLite file's header (two bytes, big-endian; 1 means 65536).
PAGE_SIZE_OFFSET = 16


def garble_a_page_of(path: Path, table: str) -> None:
    """Overwrites the middle leaf page of `table` (or index) with garbage. A page in the middle is
    one that opening the register does not read, so only a check of every page finds it."""
    with contextlib.closing(sqlite3.connect(path)) as reader:
        found = reader.execute(
            "SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY pageno", (table,)
        ).fetchall()
    page = found[len(found) // 2][0]
    header = path.read_bytes()[:100]
    page_size = int.from_bytes(header[PAGE_SIZE_OFFSET : PAGE_SIZE_OFFSET + 2], "big")
    page_size = 65536 if page_size == 1 else page_size
    with open(path, "r+b") as file:
        file.seek((page - 1) * page_size)
        file.write(b"\xa5garbage" * (page_size // 8))

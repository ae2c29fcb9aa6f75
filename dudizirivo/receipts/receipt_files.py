"""Placing a receipt's files in the output folder.

Names come from the receipt number alone, never from anything typed. The renderer writes to
temporary names that are renamed when both files are complete, the PDF last, so a PDF in the
folder always is a whole receipt.
"""

import os
from pathlib import Path

from ..files.atomic_write import PARTIAL_SUFFIX, sync_file, sync_folder
from ..register.failures import FolderUncreatable
from .receipt_contract import JOB_FOLDER


def output_folder_of(job: dict) -> Path:
    folder = job[JOB_FOLDER]
    if not isinstance(folder, str) or not folder:
        raise ValueError(f"{JOB_FOLDER} is not a folder: {folder!r}")
    return Path(folder)


def receipt_paths(folder: Path, number: str) -> tuple[Path, Path]:
    """The PDF and the PNG preview of receipt `number`."""
    return folder / f"{number}.pdf", folder / f"{number}.png"


def partial_paths(folder: Path, number: str) -> list[Path]:
    """Where the files of receipt `number` are written before they are complete. One name per
    receipt: writers of receipt files take turns, and a writer that was killed leaves its half
    files under the very names its successor writes and removes."""
    return [path.with_name(f".{path.stem}{PARTIAL_SUFFIX}{path.suffix}") for path in receipt_paths(folder, number)]


def remove_partials(folder: Path, number: str) -> None:
    for partial in partial_paths(folder, number):
        partial.unlink(missing_ok=True)


def write_receipt_files(
    render, job: dict, number: str, seller: dict, folder: Path, *, void_reason: str | None = None
) -> list[tuple[str, str]]:
    """Renders the receipt into `folder`, created when missing, marked void with `void_reason`
    when given; returns the renderer's warnings as (code, message) pairs. The caller holds the
    turn to write receipt files."""
    try:
        folder.mkdir(parents=True, exist_ok=True)
    except OSError as error:
        raise FolderUncreatable(folder, error) from error
    finals = receipt_paths(folder, number)
    partials = partial_paths(folder, number)
    try:
        rendered = render(job, number, seller, str(partials[0]), str(partials[1]), void_reason=void_reason)
        warnings = [tuple(warning) for warning in rendered]
        for partial in partials:
            sync_file(partial)
        for partial, final in reversed(list(zip(partials, finals))):
            os.replace(partial, final)
    finally:
        remove_partials(folder, number)
    sync_folder(folder)
    return warnings

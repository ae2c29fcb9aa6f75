"""Failures are sorted by type and errno, never by what their text says. What the real renderer
raises is sorted in tests/render/test_errors.py."""

import errno
import os
from pathlib import Path

import pytest

from dudizirivo.register.failures import FolderUncreatable, failure_of
from dudizirivo.register.records import DISK_FULL, FOLDER_UNCREATABLE, OTHER_FAILURE


def folder_uncreatable(cause: OSError) -> FolderUncreatable:
    try:
        raise FolderUncreatable(Path("/media/usb/收據"), cause) from cause
    except FolderUncreatable as error:
        return error


def oserror(number: int) -> OSError:
    return OSError(number, os.strerror(number), "/out/.115-000001.partial.pdf")


CASES = {
    "quota used up": (oserror(errno.EDQUOT), DISK_FULL),
    "folder on a full disk": (folder_uncreatable(oserror(errno.ENOSPC)), DISK_FULL),
    "folder not allowed": (folder_uncreatable(oserror(errno.EACCES)), FOLDER_UNCREATABLE),
    "disk-full words without the errno": (RuntimeError(os.strerror(errno.ENOSPC)), OTHER_FAILURE),
    "font words without the type": (RuntimeError("no installed font can show the receipt's text"), OTHER_FAILURE),
}


@pytest.mark.parametrize("case", CASES)
def test_the_kind_follows_the_type_and_errno(case):
    error, kind = CASES[case]
    assert failure_of(error).kind == kind

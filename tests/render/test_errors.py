"""A file the renderer cannot write reaches Python as an OSError with its errno and the file's name,
a receipt no installed font can show as _renderer.NoFontForText; either way no file is left behind,
and the register sorts the failure into the kind the shop is told about. Each case renders in a
process of its own (tests/render/failing_render.py) with the fault made for real."""

import contextlib
import errno
import os
import sys
from dataclasses import dataclass, field
from pathlib import Path

import pytest

from dudizirivo.register.records import DISK_FULL, NO_FONT, OTHER_FAILURE
from tests.faults.tmpfs import mounted_tmpfs
from tests.support import fontconfig

from .child_run import child_json
from .receipts import SELLER, receipt_job

# Root writes into any folder; without this capability it meets the folder's modes as the shop's own
# account does.
WITHOUT_OVERRIDING_MODES = ["setpriv", "--inh-caps=-dac_override", "--bounding-set=-dac_override", "--"]
linux_only = pytest.mark.skipif(not sys.platform.startswith("linux"), reason="tmpfs, setpriv and fontconfig of Linux")


@dataclass
class Place:
    folder: Path
    command_prefix: list[str] = field(default_factory=list)


@contextlib.contextmanager
def missing_folder(tmp_path):
    yield Place(tmp_path / "missing")


@contextlib.contextmanager
def read_only_disk(tmp_path):
    with mounted_tmpfs(tmp_path / "read-only", "1m") as disk:
        disk.set_read_only(True)
        yield Place(disk.path)


@contextlib.contextmanager
def full_disk(tmp_path):
    with mounted_tmpfs(tmp_path / "full", "1m") as disk:
        disk.fill()
        yield Place(disk.path)


@contextlib.contextmanager
def folder_without_write_permission(tmp_path):
    folder = tmp_path / "locked"
    folder.mkdir(mode=0o555)
    yield Place(folder, WITHOUT_OVERRIDING_MODES)


# fault -> (where the file goes, the exception's type, its errno, the failure kind)
FILE_FAULTS = {
    "missing folder": (missing_folder, "builtins.FileNotFoundError", errno.ENOENT, OTHER_FAILURE),
    "read-only disk": (read_only_disk, "builtins.OSError", errno.EROFS, OTHER_FAILURE),
    "full disk": (full_disk, "builtins.OSError", errno.ENOSPC, DISK_FULL),
    "no write permission": (folder_without_write_permission, "builtins.PermissionError", errno.EACCES, OTHER_FAILURE),
}


def refusal_in_child(pdf, png, command_prefix=(), environment=None):
    return child_json("tests.render.failing_render", pdf, png, command_prefix=command_prefix, environment=environment)


@linux_only
@pytest.mark.parametrize("unwritable", ["pdf", "png"])
@pytest.mark.parametrize("fault", FILE_FAULTS)
def test_a_file_that_cannot_be_written_is_an_oserror_naming_it_and_nothing_is_left(tmp_path, fault, unwritable):
    make_place, error_type, error_number, kind = FILE_FAULTS[fault]
    writable = tmp_path / "writable"
    writable.mkdir()
    with make_place(tmp_path) as place:
        paths = {"pdf": writable / "r.pdf", "png": writable / "r.png"}
        paths[unwritable] = place.folder / f"r.{unwritable}"
        refusal = refusal_in_child(paths["pdf"], paths["png"], place.command_prefix)
        left = list(place.folder.glob("r.*")) + list(writable.iterdir())
    assert refusal == {"type": error_type, "errno": error_number, "filename": str(paths[unwritable]), "kind": kind}
    assert left == []


@pytest.fixture(scope="module")
def without_fonts(tmp_path_factory):
    configs = fontconfig.font_configs(tmp_path_factory.mktemp("fontconfig"))
    return {**os.environ, "FONTCONFIG_FILE": str(configs.no_fonts)}


@linux_only
@pytest.mark.parametrize("output", ["files", "preview"])
def test_without_a_font_for_chinese_the_renderer_raises_no_font_for_text(renderer, without_fonts, tmp_path, output):
    pdf, png = (tmp_path / "r.pdf", tmp_path / "r.png") if output == "files" else ("", "")
    refusal = refusal_in_child(pdf, png, environment=without_fonts)
    assert refusal == {"type": "dudizirivo._renderer.NoFontForText", "errno": None, "filename": None, "kind": NO_FONT}
    assert issubclass(renderer.NoFontForText, RuntimeError), "callers that catch RuntimeError still catch it"
    assert list(tmp_path.iterdir()) == []


def test_png_is_skipped_when_not_asked_for(renderer, tmp_path):
    renderer.render_receipt(receipt_job(), "115-000402", SELLER, str(tmp_path / "r.pdf"), None)
    assert [path.name for path in tmp_path.iterdir()] == ["r.pdf"]

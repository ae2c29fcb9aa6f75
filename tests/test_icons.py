import subprocess
import sys
from pathlib import Path

import pytest
from PIL import Image

REPO = Path(__file__).resolve().parent.parent
TEMPLATES = REPO / "model" / "格式範本"
GENERATOR = REPO / "tools" / "make_icons.py"

PNG_FILES = ("logo.png", "logo(僅文字).png", "資料夾.png", "日曆001.png", "問號001.png")
ALL_FILES = PNG_FILES + ("logo.ico",)
ICO_SIZES = {(n, n) for n in (16, 24, 32, 48, 64, 128, 256)}


@pytest.fixture(scope="module")
def regenerated(tmp_path_factory):
    out = tmp_path_factory.mktemp("icons")
    subprocess.run([sys.executable, str(GENERATOR), str(out)], check=True)
    return out


@pytest.mark.parametrize("name", ALL_FILES)
def test_generator_reproduces_committed_bytes(regenerated, name):
    committed = TEMPLATES / name
    assert committed.is_file(), f"{name} missing; run tools/make_icons.py"
    assert (regenerated / name).read_bytes() == committed.read_bytes()


@pytest.mark.parametrize("name", PNG_FILES)
def test_png_is_rgba_with_transparent_corner(name):
    with Image.open(TEMPLATES / name) as img:
        assert img.mode == "RGBA"
        assert img.getpixel((0, 0))[3] == 0


def test_ico_holds_every_size():
    with Image.open(TEMPLATES / "logo.ico") as ico:
        assert ico.info["sizes"] == ICO_SIZES
        for size in ICO_SIZES:
            assert ico.ico.getimage(size).size == size

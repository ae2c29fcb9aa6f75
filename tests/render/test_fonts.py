"""Both templates render with and without SimHei.

SimHei is simulated through fontconfig: each case renders in a child process whose FONTCONFIG_FILE
names a configuration from tests/support/fontconfig.py. "Without" rejects any font of the family SimHei; "with" adds a
folder holding a link to an installed CJK font and renames that font SimHei while fontconfig scans
it, so the 貓咪格式 receipt must come out in that font's outlines.
"""

import os
import subprocess
import sys

import pytest

from dudizirivo.receipts.receipt_contract import WARNING_SIMHEI_MISSING
from tests.support import fontconfig

from .child_run import child_json
from .receipts import pdf_fonts, pdf_text

pytestmark = pytest.mark.skipif(not sys.platform.startswith("linux"), reason="fontconfig set-up of Linux")


def postscript_names(path):
    """Of every face in the file: which one fontconfig picks for SimHei is its own choice."""
    result = subprocess.run(["fc-scan", "-f", "%{postscriptname}\n", path], capture_output=True, text=True, check=True)
    return set(result.stdout.split())


@pytest.fixture(scope="module")
def font_configs(tmp_path_factory):
    configs = fontconfig.font_configs(tmp_path_factory.mktemp("fontconfig"))
    return {"with": configs.with_simhei, "without": configs.without_simhei}, postscript_names(configs.stand_in)


def render_in_child(config, template, folder):
    pdf, png = folder / "r.pdf", folder / "r.png"
    environment = dict(os.environ, FONTCONFIG_FILE=str(config))
    warnings = child_json("tests.render.render_in_child", template, pdf, png, environment=environment)
    assert png.stat().st_size > 0
    return warnings, pdf_fonts(pdf), pdf_text(pdf)


@pytest.mark.parametrize("template", ["一般格式", "貓咪格式"])
@pytest.mark.parametrize("simhei", ["with", "without"])
def test_both_templates_render_with_and_without_simhei(font_configs, tmp_path, template, simhei):
    configs, stand_in = font_configs
    warnings, fonts, text = render_in_child(configs[simhei], template, tmp_path)
    assert "免用統一發票收據" in text and "王小明企業社" in text
    cat_without_simhei = template == "貓咪格式" and simhei == "without"
    assert (
        any(code == WARNING_SIMHEI_MISSING and "SimHei is not installed" in message for code, message in warnings)
        == cat_without_simhei
    )
    uses_stand_in = bool(fonts & stand_in)
    if template == "貓咪格式":
        assert uses_stand_in == (simhei == "with")
        assert any(name.startswith("NotoSansCJK") for name in fonts) == (simhei == "without")
    else:
        assert not uses_stand_in

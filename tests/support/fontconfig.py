"""Font set-ups for the tests, each a fontconfig configuration named by FONTCONFIG_FILE: the system's
fonts with a SimHei (an installed CJK font renamed SimHei while fontconfig scans it), the system's
fonts without any SimHei, and no fonts at all."""

import subprocess
from dataclasses import dataclass
from pathlib import Path

SYSTEM_CONFIG = Path("/etc/fonts/fonts.conf")
# A CJK font installed with fonts-noto-cjk that stands in for SimHei.
STAND_IN_FAMILY = "Noto Serif CJK TC"

WITH_SIMHEI = """<?xml version="1.0"?>
<fontconfig>
  <cachedir>{cache}</cachedir>
  <include ignore_missing="no">{system}</include>
  <dir>{fonts}</dir>
  <match target="scan">
    <test name="file" compare="contains"><string>{fonts}</string></test>
    <edit name="family" mode="assign_replace"><string>SimHei</string></edit>
  </match>
</fontconfig>
"""
WITHOUT_SIMHEI = """<?xml version="1.0"?>
<fontconfig>
  <cachedir>{cache}</cachedir>
  <include ignore_missing="no">{system}</include>
  <selectfont><rejectfont>
    <pattern><patelt name="family"><string>SimHei</string></patelt></pattern>
  </rejectfont></selectfont>
</fontconfig>
"""
NO_FONTS = """<?xml version="1.0"?>
<fontconfig>
  <cachedir>{cache}</cachedir>
</fontconfig>
"""


@dataclass(frozen=True)
class FontConfigs:
    with_simhei: Path
    without_simhei: Path
    no_fonts: Path
    # The font file that stands in for SimHei in `with_simhei`.
    stand_in: Path


def font_configs(folder: Path) -> FontConfigs:
    assert SYSTEM_CONFIG.exists(), f"fontconfig's {SYSTEM_CONFIG} is missing"
    stand_in = _font_file(STAND_IN_FAMILY)
    fonts = folder / "simhei"
    fonts.mkdir()
    (fonts / Path(stand_in).name).symlink_to(stand_in)
    configs = {}
    for name, template in (("with_simhei", WITH_SIMHEI), ("without_simhei", WITHOUT_SIMHEI), ("no_fonts", NO_FONTS)):
        configs[name] = folder / f"{name}.conf"
        configs[name].write_text(template.format(cache=folder / "cache", system=SYSTEM_CONFIG, fonts=fonts))
    return FontConfigs(**configs, stand_in=Path(stand_in))


def _font_file(family: str) -> str:
    found = subprocess.run(["fc-match", "-f", "%{family}|%{file}", family], capture_output=True, text=True)
    name, _, path = found.stdout.partition("|")
    assert found.returncode == 0 and name.split(",")[0] == family, f"the font {family} is missing (fonts-noto-cjk)"
    return path

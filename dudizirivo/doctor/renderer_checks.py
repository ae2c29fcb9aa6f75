"""What the receipt renderer can draw here: whether it loads (cairo and pango), whether a font can
show the receipt's Traditional Chinese, and whether the 貓咪格式 has SimHei. The renderer itself is
asked, by drawing a sample receipt into a temporary folder: its own font lookup is the rule."""

import tempfile
from pathlib import Path

from ..notifications.wording import WARNING_TEXTS
from ..receipts.receipt_contract import JOB_TEMPLATE, TEMPLATE_CAT, TEMPLATE_PLAIN, WARNING_SIMHEI_MISSING
from ..receipts.rendering import load_renderer
from ..receipts.seller_profile import empty_profile
from ..register.failures import failure_of
from ..register.records import NO_FONT
from ..setup_window.sample_receipt import SAMPLE_NUMBER, sample_job
from .findings import Finding, by_platform, missing, present

RENDERER_TITLE = "收據繪製程式庫"
RECEIPT_FONT_TITLE = "收據字型"
SIMHEI_TITLE = "貓咪格式字型（黑體 SimHei）"

NO_RENDERER_FIX = by_platform(
    windows="請重新安裝 dudizirivo（它的安裝檔內含 cairo 與 pango）。",
    macos="請安裝 cairo 與 pango：brew install cairo pango",
    linux="請安裝 cairo 與 pango：sudo apt install libcairo2 libpango-1.0-0 libpangocairo-1.0-0",
)
NOT_CHECKED = "無法檢查：收據繪製程式庫沒有載入（見上方）。"
NO_CHINESE_FONT = "電腦上沒有能顯示繁體中文的字型，收據無法輸出。"
NO_SIMHEI_NOR_STAND_IN = "電腦上沒有黑體（SimHei），也沒有可以代替它的中文字型（見上方）。"
CHINESE_FONT_FIX = by_platform(
    windows="請在「設定 → 時間與語言 → 語言與地區」加入「中文（台灣）」，會一併裝上新細明體與微軟正黑體。",
    macos="請用「字體簿」安裝繁體中文字型，例如 Noto Sans CJK TC。",
    linux="請安裝繁體中文字型：sudo apt install fonts-noto-cjk",
)
SIMHEI_FIX = by_platform(
    windows="要用黑體印貓咪格式，請在「設定 → 應用程式 → 選用功能」加入「簡體中文補充字型」，"
    r"或把 simhei.ttf 安裝到 C:\Windows\Fonts。",
    macos="要用黑體印貓咪格式，請用「字體簿」安裝 simhei.ttf。",
    linux="要用黑體印貓咪格式，請把 simhei.ttf 複製到 ~/.local/share/fonts，再執行 fc-cache。",
)


def check_renderer() -> Finding:
    try:
        load_renderer()
    except ImportError as error:
        return missing(f"無法載入（{error}）。", NO_RENDERER_FIX)
    return present("已載入。")


def check_receipt_font() -> Finding:
    try:
        _draw_sample(TEMPLATE_PLAIN)
    except ImportError:
        return missing(NOT_CHECKED)
    except (RuntimeError, OSError) as error:
        return _drawing_failed(error)
    return present("有能顯示繁體中文的字型。")


def check_simhei() -> Finding:
    try:
        warnings = _draw_sample(TEMPLATE_CAT)
    except ImportError:
        return missing(NOT_CHECKED)
    except (RuntimeError, OSError) as error:
        if failure_of(error).kind == NO_FONT:
            # SimHei shows Chinese: had it been there, the 貓咪格式 would have had its font.
            return missing(NO_SIMHEI_NOR_STAND_IN, SIMHEI_FIX)
        return _drawing_failed(error)
    if any(code == WARNING_SIMHEI_MISSING for code, _ in warnings):
        return missing(WARNING_TEXTS[WARNING_SIMHEI_MISSING], SIMHEI_FIX)
    return present("已安裝。")


def _draw_sample(template: str) -> list[tuple[str, str]]:
    """The renderer's warnings for a sample receipt of `template`; raises what the renderer raises."""
    render = load_renderer()
    with tempfile.TemporaryDirectory(prefix="dudizirivo-doctor-") as folder:
        pdf = Path(folder) / f"{SAMPLE_NUMBER}.pdf"
        return render(sample_job() | {JOB_TEMPLATE: template}, SAMPLE_NUMBER, empty_profile(), str(pdf), None)


def _drawing_failed(error: RuntimeError | OSError) -> Finding:
    failure = failure_of(error)
    if failure.kind == NO_FONT:
        return missing(NO_CHINESE_FONT, CHINESE_FONT_FIX)
    return missing(f"範例收據畫不出來（{error}）。", NO_RENDERER_FIX)

"""Receipt rendering speed: the C++ renderer against ReportLab, and PDF plus preview.

Usage: python bench/render_speed.py [rounds]

1. One receipt as a PDF alone: dudizirivo._renderer against ReportLab drawing the same content
   (letterhead, title, date, buyer, seven rows, totals, stamp and seal) with the same font files,
   the two alternating in one run. Target: the renderer takes at most 0.7x ReportLab's median.
2. PDF plus PNG preview per receipt in a warm process. Target: median under 12 ms.

ReportLab is used here only (pip install reportlab); without it part 1 is skipped with a message.
"""

from __future__ import annotations

import re
import statistics
import subprocess
import sys
import tempfile
import time
import tomllib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

from bench.sample_shop import SELLER_PROFILE  # noqa: E402
from tests.render.receipts import receipt_job  # noqa: E402

PDF_RATIO_TARGET = 0.7
PDF_AND_PNG_TARGET_MS = 12.0
WARM_UP = 5

# The faces the 一般格式 receipt is set in; checked against the renderer's own PDF below.
BODY_FONT = "cwTeXMing"
HEADING_FONT = "cwTeXHeiBold"

ITEMS = [
    ("拿鐵咖啡", 2, 120),
    ("美式咖啡", 1, 90),
    ("起司蛋糕", 3, 110),
    ("可頌麵包", 4, 65),
    ("抹茶拿鐵", 1, 130),
    ("手工餅乾", 6, 35),
    ("季節水果塔", 2, 160),
]
SELLER = tomllib.loads(SELLER_PROFILE) | {"exempt_stamp_image": "", "owner_stamp_image": ""}
JOB = receipt_job(items=ITEMS)
NUMBER = "115-000123"
TOTAL = sum(q * p for _, q, p in ITEMS)
TOTAL_WORDS = "新臺幣壹仟柒佰伍拾元整"  # of TOTAL; ReportLab gets the text ready-made


def font_file(family: str) -> tuple[str, int]:
    out = subprocess.run(["fc-match", "-f", "%{file}|%{index}", family], capture_output=True, text=True, check=True)
    path, index = out.stdout.split("|")
    return path, int(index)


def fonts_in_pdf(path: Path) -> set[str]:
    return {name.decode() for name in re.findall(rb"/FontName /[A-Z]{6}\+([^\s/]+)", path.read_bytes())}


def reportlab_receipt(path: str) -> None:
    from reportlab.pdfgen import canvas

    width, height = 595.28, 419.53
    c = canvas.Canvas(path, pagesize=(width, height))

    def text(x, y, value, font="Body", size=10.5, align="left", colour=(0.1, 0.1, 0.1)):
        c.setFillColorRGB(*colour)
        c.setFont(font, size)
        top = height - y - size
        {"left": c.drawString, "centre": c.drawCentredString, "right": c.drawRightString}[align](x, top, value)

    def line(x0, y0, x1, y1, w=0.5, colour=(0.25, 0.25, 0.25)):
        c.setStrokeColorRGB(*colour)
        c.setLineWidth(w)
        c.line(x0, height - y0, x1, height - y1)

    text(24, 22, SELLER["name"], "Heading", 13)
    text(24, 44, SELLER["address"], "Body", 8, colour=(0.38, 0.38, 0.38))
    text(24, 67, f"電話 {SELLER['phone']}　稅籍編號 {SELLER['tax_id']}", "Body", 8, colour=(0.38, 0.38, 0.38))
    text(width / 2, 24, "免用統一發票收據", "Heading", 22, "centre")
    line(200, 54, 395, 54, 1.2)
    line(200, 56.6, 395, 56.6)
    text(width / 2, 62, "中華民國 115 年 3 月 7 日", "Body", 11, "centre")
    text(571, 24, f"No. {NUMBER}", "Body", 12, "right")
    text(24, 94, "買受人", "Heading", 10)
    text(64, 94, JOB["買受人"], "Body", 11)
    line(58, 110, 274, 110, 0.6)
    text(286, 94, "統一編號", "Heading", 10)
    text(336, 94, JOB["買受人統一編號"], "Body", 11)
    line(330, 110, 424, 110, 0.6)

    c.setFillColorRGB(0.92, 0.92, 0.92)
    c.rect(24, height - 138, 400, 20, stroke=0, fill=1)
    columns = [("品名", 172), ("數量", 56), ("單價", 76), ("金額", 96)]
    x = 24
    for heading, column_width in columns:
        text(x + column_width / 2, 123, heading, "Heading", 10, "centre")
        x += column_width
    row_height = 211.5 / 7
    for i, (name, quantity, price) in enumerate(ITEMS):
        y = 138 + i * row_height
        text(30, y + 9, name)
        text(246, y + 9, str(quantity), align="right")
        text(322, y + 9, f"{price:,}", align="right")
        text(418, y + 9, f"{quantity * price:,}", align="right")
        line(24, y + row_height, 424, y + row_height, 0.3)
    text(322, 355, "合計", "Heading", 10.5, "right")
    text(418, 355, f"{TOTAL:,}", "Heading", 11, "right")
    text(60, 378, "總計金額", "Heading", 9.5, "centre")
    text(102, 378, TOTAL_WORDS, "Body", 12)
    x = 24
    for _, column_width in columns[:-1]:
        x += column_width
        line(x, 118, x, 371.5)
    line(96, 371.5, 96, 397.5)
    c.setStrokeColorRGB(0.25, 0.25, 0.25)
    c.setLineWidth(1.2)
    c.rect(24, height - 397.5, 400, 279.5)

    red = (0.82, 0.09, 0.13)
    c.setStrokeColorRGB(*red)
    c.setLineWidth(1.6)
    c.rect(436, height - 218, 135, 100)
    text(503.5, 123, "免用統一發票專用章", "Heading", 9.2, "centre", red)
    text(503.5, 146, SELLER["name"], "Heading", 11, "centre", red)
    text(503.5, 165, f"稅籍編號：{SELLER['tax_id']}", "Body", 8, "centre", red)
    text(503.5, 177, f"負責人：{SELLER['owner']}", "Body", 8, "centre", red)
    text(503.5, 195, f"地址：{SELLER['address']}", "Body", 6, "centre", red)
    c.rect(501, height - 308, 64, 64)
    for i, character in enumerate("王大明印"):
        text(549 - (i // 2) * 28, 250 + (i % 2) * 28, character, "Heading", 22, "centre", red)
    c.showPage()
    c.save()


def timed(action) -> float:
    start = time.perf_counter()
    action()
    return (time.perf_counter() - start) * 1000


def main() -> int:
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 200
    try:
        from dudizirivo import _renderer
    except ImportError as error:
        print(f"skipped: the renderer is not built ({error}); run cmake --build build")
        return 0

    with tempfile.TemporaryDirectory() as folder:
        pdf, png, other = Path(folder, "r.pdf"), Path(folder, "r.png"), Path(folder, "reportlab.pdf")

        def ours() -> None:
            _renderer.render_receipt(JOB, NUMBER, SELLER, str(pdf), None)

        def ours_with_preview() -> None:
            _renderer.render_receipt(JOB, NUMBER, SELLER, str(pdf), str(png))

        ours()
        used = fonts_in_pdf(pdf)
        print(f"renderer's fonts: {', '.join(sorted(used))}")

        try:
            from reportlab.pdfbase import pdfmetrics
            from reportlab.pdfbase.ttfonts import TTFont
        except ImportError:
            print("part 1 skipped: ReportLab is not installed (pip install reportlab, for this benchmark only)")
        else:
            if used != {BODY_FONT, HEADING_FONT}:
                print(
                    f"note: the renderer used other faces than {BODY_FONT} and {HEADING_FONT}; "
                    "ReportLab still gets those two"
                )
            for role, family in (("Body", BODY_FONT), ("Heading", HEADING_FONT)):
                path, index = font_file(family)
                pdfmetrics.registerFont(TTFont(role, path, subfontIndex=index))
                print(f"{role}: {path}")
            for _ in range(WARM_UP):
                ours()
                reportlab_receipt(str(other))
            mine, theirs = [], []
            for _ in range(rounds):
                mine.append(timed(ours))
                theirs.append(timed(lambda: reportlab_receipt(str(other))))
            ratio = statistics.median(mine) / statistics.median(theirs)
            verdict = "met" if ratio <= PDF_RATIO_TARGET else "MISSED"
            print(
                f"PDF alone, median of {rounds}: renderer {statistics.median(mine):.2f} ms, "
                f"ReportLab {statistics.median(theirs):.2f} ms, ratio {ratio:.2f} "
                f"(target <= {PDF_RATIO_TARGET}: {verdict})"
            )

        for _ in range(WARM_UP):
            ours_with_preview()
        both = [timed(ours_with_preview) for _ in range(rounds)]
        median = statistics.median(both)
        verdict = "met" if median < PDF_AND_PNG_TARGET_MS else "MISSED"
        print(
            f"PDF + PNG preview, median of {rounds}: {median:.2f} ms "
            f"(min {min(both):.2f}, target < {PDF_AND_PNG_TARGET_MS:g} ms: {verdict}); "
            f"PDF {pdf.stat().st_size // 1024} KiB, PNG {png.stat().st_size // 1024} KiB"
        )
    return 0


if __name__ == "__main__":
    sys.exit(main())

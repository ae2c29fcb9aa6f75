"""Draw the program's logo, wordmark and button icons.

Usage: python tools/make_icons.py [output-folder]
The folder defaults to model/格式範本. Output is byte-for-byte reproducible:
no randomness, no timestamps, no PNG text chunks.
"""

from __future__ import annotations

import math
import os
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

REPO = Path(__file__).resolve().parent.parent
DEFAULT_OUT = REPO / "model" / "格式範本"

ACCENT_TOP = (74, 156, 222)
ACCENT_BOTTOM = (44, 118, 184)
PAPER = (248, 250, 252)
PAPER_SHADOW = (22, 64, 104, 90)
INK_LINE = (150, 170, 190)
INK_TITLE = (70, 92, 116)
SEAL_RED = (214, 58, 52)

# Button icons sit on #242424/#2b2b2b, so one light tone carries the shape
# and the app's accent blue marks the detail that tells them apart.
ICON_LIGHT = (226, 232, 240)
ICON_ACCENT = (59, 142, 208)

LOGO_SIZE = 256
ICON_SIZE = 128
ICO_SIZES = (16, 24, 32, 48, 64, 128, 256)
WORDMARK_SIZE = (480, 120)
# The maker's name: the window already shows the product's own title beside it.
WORDMARK_TEXT = "pelicanworks"
WORDMARK_COLOUR = (111, 177, 232)
SUPERSAMPLE = 4

# Preferred first; any one of them renders the Latin wordmark well.
WORDMARK_FONTS = ("DejaVuSans-Bold.ttf", "NotoSansCJK-Bold.ttc")


def font_dirs() -> list[Path]:
    if sys.platform == "win32":
        windir = Path(os.environ.get("WINDIR", r"C:\Windows"))
        local = Path(os.environ.get("LOCALAPPDATA", Path.home()))
        return [windir / "Fonts", local / "Microsoft" / "Windows" / "Fonts"]
    if sys.platform == "darwin":
        return [Path("/Library/Fonts"), Path.home() / "Library" / "Fonts"]
    return [
        Path("/usr/share/fonts"),
        Path("/usr/local/share/fonts"),
        Path.home() / ".local" / "share" / "fonts",
        Path.home() / ".fonts",
    ]


def find_wordmark_font() -> Path:
    dirs = [d for d in font_dirs() if d.is_dir()]
    for name in WORDMARK_FONTS:
        for folder in dirs:
            hits = sorted(folder.rglob(name))
            if hits:
                return hits[0]
    raise SystemExit(
        f"make_icons: none of the fonts {', '.join(WORDMARK_FONTS)} was found in "
        f"{', '.join(str(d) for d in font_dirs())}; install DejaVu Sans (fonts-dejavu-core) "
        "or Noto Sans CJK (fonts-noto-cjk)."
    )


def downsample(img: Image.Image, size: tuple[int, int]) -> Image.Image:
    return img.resize(size, Image.Resampling.LANCZOS)


def disc(draw: ImageDraw.ImageDraw, x: float, y: float, r: float, fill) -> None:
    draw.ellipse((x - r, y - r, x + r, y + r), fill=fill)


def stroke_path(draw: ImageDraw.ImageDraw, points, width: int, fill) -> None:
    """Polyline with round caps and joins."""
    draw.line(points, fill=fill, width=width)
    for x, y in points:
        disc(draw, x, y, width / 2, fill)


def vertical_gradient(size: int, top, bottom) -> Image.Image:
    column = Image.new("RGBA", (1, size))
    for y in range(size):
        t = y / (size - 1)
        column.putpixel((0, y), tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,))
    return column.resize((size, size), Image.Resampling.NEAREST)


def receipt_outline(left: float, top: float, right: float, bottom: float, teeth: int) -> list:
    """Paper slip with a zig-zag torn bottom edge, clockwise from top-left."""
    tooth_w = (right - left) / teeth
    depth = tooth_w * 0.65
    points = [(left, top), (right, top), (right, bottom)]
    for i in range(teeth):
        x_end = right - (i + 1) * tooth_w
        points.append((x_end + tooth_w / 2, bottom - depth))
        points.append((x_end, bottom))
    return points


def draw_logo_master() -> Image.Image:
    s = LOGO_SIZE * SUPERSAMPLE
    u = s / 512

    mask = Image.new("L", (s, s), 0)
    ImageDraw.Draw(mask).rounded_rectangle((8 * u, 8 * u, 504 * u, 504 * u), radius=112 * u, fill=255)
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    img.paste(vertical_gradient(s, ACCENT_TOP, ACCENT_BOTTOM), (0, 0), mask)

    paper = receipt_outline(128 * u, 84 * u, 384 * u, 440 * u, teeth=4)
    shadow = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    ImageDraw.Draw(shadow).polygon([(x + 10 * u, y + 14 * u) for x, y in paper], fill=PAPER_SHADOW)
    img = Image.alpha_composite(img, shadow)

    draw = ImageDraw.Draw(img)
    draw.polygon(paper, fill=PAPER)
    line_w = round(26 * u)
    stroke_path(draw, [(172 * u, 146 * u), (300 * u, 146 * u)], line_w, INK_TITLE)
    for y in (210, 264):
        stroke_path(draw, [(172 * u, y * u), (340 * u, y * u)], line_w, INK_LINE)
    stroke_path(draw, [(172 * u, 318 * u), (236 * u, 318 * u)], line_w, INK_LINE)

    # Round seal: a solid disc with a paper-coloured ring so it still reads as a stamp.
    cx, cy, r = 318 * u, 332 * u, 54 * u
    disc(draw, cx, cy, r, SEAL_RED)
    ring = r * 0.62
    draw.ellipse((cx - ring, cy - ring, cx + ring, cy + ring), outline=PAPER, width=round(12 * u))
    return img


def draw_wordmark(font_path: Path) -> Image.Image:
    w, h = (d * SUPERSAMPLE for d in WORDMARK_SIZE)
    pad = 6 * SUPERSAMPLE
    size = h
    while True:
        font = ImageFont.truetype(str(font_path), size)
        left, top, right, bottom = font.getbbox(WORDMARK_TEXT)
        if right - left <= w - 2 * pad and bottom - top <= h - 2 * pad:
            break
        size -= 1
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    x = (w - (right - left)) / 2 - left
    y = (h - (bottom - top)) / 2 - top
    ImageDraw.Draw(img).text((x, y), WORDMARK_TEXT, font=font, fill=WORDMARK_COLOUR)
    return downsample(img, WORDMARK_SIZE)


def icon_canvas() -> tuple[Image.Image, ImageDraw.ImageDraw, float, int]:
    s = ICON_SIZE * SUPERSAMPLE
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    u = s / 128
    # ~2 px at the 25 px button size.
    stroke = round(11 * u)
    return img, ImageDraw.Draw(img), u, stroke


def draw_folder() -> Image.Image:
    img, draw, u, w = icon_canvas()
    back = [
        (14 * u, 30 * u),
        (50 * u, 30 * u),
        (60 * u, 42 * u),
        (114 * u, 42 * u),
        (114 * u, 100 * u),
        (14 * u, 100 * u),
        (14 * u, 30 * u),
    ]
    stroke_path(draw, back, w, ICON_LIGHT)
    front = [(14 * u, 100 * u), (30 * u, 60 * u), (124 * u, 60 * u), (108 * u, 100 * u)]
    draw.polygon(front, fill=ICON_ACCENT)
    stroke_path(draw, front + [front[0]], w, ICON_LIGHT)
    return downsample(img, (ICON_SIZE, ICON_SIZE))


def draw_calendar() -> Image.Image:
    img, draw, u, w = icon_canvas()
    box = (16 * u, 24 * u, 112 * u, 112 * u)
    draw.rounded_rectangle(box, radius=14 * u, fill=ICON_LIGHT)
    # ImageDraw writes RGBA pixels without blending, so this clears the page below the header band.
    draw.rounded_rectangle((16 * u + w, 50 * u, 112 * u - w, 112 * u - w), radius=6 * u, fill=(0, 0, 0, 0))
    draw.rounded_rectangle(box, radius=14 * u, outline=ICON_LIGHT, width=w)
    for x in (40, 88):
        stroke_path(draw, [(x * u, 12 * u), (x * u, 32 * u)], w, ICON_LIGHT)
    cell = 14 * u
    for row, y in enumerate((66, 88)):
        for col, x in enumerate((40, 64, 88)):
            colour = ICON_ACCENT if (row, col) == (1, 1) else ICON_LIGHT
            draw.rounded_rectangle(
                (x * u - cell / 2, y * u - cell / 2, x * u + cell / 2, y * u + cell / 2), radius=3 * u, fill=colour
            )
    return downsample(img, (ICON_SIZE, ICON_SIZE))


def draw_question() -> Image.Image:
    img, draw, u, w = icon_canvas()
    c, r = 64 * u, 54 * u
    draw.ellipse((c - r, c - r, c + r, c + r), fill=ICON_ACCENT)
    draw.ellipse((c - r, c - r, c + r, c + r), outline=ICON_LIGHT, width=w)

    # Hook: an arc from 9 o'clock over the top to about half past four, then a short
    # stem down the middle; round caps come from stroke_path's end discs.
    hx, hy, hook = 64 * u, 52 * u, 16 * u
    outer = hook + w / 2
    draw.arc((hx - outer, hy - outer, hx + outer, hy + outer), start=180, end=405, fill=ICON_LIGHT, width=w)
    diag = hook * math.cos(math.radians(45))
    arc_start, arc_end = (hx - hook, hy), (hx + diag, hy + diag)
    disc(draw, *arc_start, w / 2, ICON_LIGHT)
    stroke_path(draw, [arc_end, (hx, hy + hook + 4 * u), (hx, 78 * u)], w, ICON_LIGHT)
    disc(draw, hx, 96 * u, w * 0.62, ICON_LIGHT)
    return downsample(img, (ICON_SIZE, ICON_SIZE))


def save_png(img: Image.Image, path: Path) -> None:
    img.save(path, format="PNG", optimize=True)


def main(out_dir: Path) -> None:
    out_dir.mkdir(parents=True, exist_ok=True)
    master = draw_logo_master()
    logo = downsample(master, (LOGO_SIZE, LOGO_SIZE))
    save_png(logo, out_dir / "logo.png")
    frames = [downsample(master, (n, n)) for n in ICO_SIZES if n != LOGO_SIZE]
    logo.save(out_dir / "logo.ico", format="ICO", sizes=[(n, n) for n in ICO_SIZES], append_images=frames)

    save_png(draw_wordmark(find_wordmark_font()), out_dir / "logo(僅文字).png")
    save_png(draw_folder(), out_dir / "資料夾.png")
    save_png(draw_calendar(), out_dir / "日曆001.png")
    save_png(draw_question(), out_dir / "問號001.png")


if __name__ == "__main__":
    if len(sys.argv) > 2:
        raise SystemExit("usage: make_icons.py [output-folder]")
    main(Path(sys.argv[1]) if len(sys.argv) == 2 else DEFAULT_OUT)

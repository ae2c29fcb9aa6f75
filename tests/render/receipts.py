"""A sample receipt job and seller, and ways to look at what the renderer wrote."""

import html
import re
import subprocess
from typing import NamedTuple

from PIL import Image

ITEMS = [("拿鐵咖啡", 2, 120), ("起司蛋糕", 3, 95), ("季節水果塔", 1, 1050)]
TOTAL_DIGITS = "1,575"
TOTAL_WORDS = "新臺幣壹仟伍佰柒拾伍元整"
ROC_DATE = "中華民國 115 年 3 月 7 日"

SELLER = {
    "name": "小貓咖啡館",
    "address": "臺北市大安區復興南路一段100號",
    "phone": "02-2700-1234",
    "tax_id": "12345678",
    "owner": "王大明",
    "exempt_stamp_image": "",
    "owner_stamp_image": "",
}


def receipt_job(template="一般格式", items=ITEMS, exempt_stamp=True, owner_stamp=True, show_date=True):
    return {
        "版本": template,
        "買受人": "王小明企業社",
        "買受人統一編號": "04595257",
        "品名": [name for name, _, _ in items],
        "數量": [q for _, q, _ in items],
        "單件價格": [p for _, _, p in items],
        "存檔路徑": "/unused/",
        "顯示免用統一發票章": exempt_stamp,
        "顯示負責人章": owner_stamp,
        "顯示日期": show_date,
        "年": 2026,
        "月": 3,
        "日": 7,
    }


def pdf_text(path):
    return subprocess.run(
        ["pdftotext", "-enc", "UTF-8", str(path), "-"], capture_output=True, text=True, check=True
    ).stdout


class Word(NamedTuple):
    text: str
    left: float
    top: float
    right: float
    bottom: float

    @property
    def middle(self):
        return (self.top + self.bottom) / 2


WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>')


def pdf_words(path):
    """The words of the PDF's first page with their boxes in points, y downwards."""
    out = subprocess.run(
        ["pdftotext", "-bbox", "-l", "1", "-enc", "UTF-8", str(path), "-"], capture_output=True, text=True, check=True
    ).stdout
    return [
        Word(html.unescape(text), float(left), float(top), float(right), float(bottom))
        for left, top, right, bottom, text in WORD.findall(out)
    ]


def pdf_fonts(path):
    """Names of the fonts embedded in the PDF, without their subset prefix."""
    lines = subprocess.run(["pdffonts", str(path)], capture_output=True, text=True, check=True).stdout.splitlines()
    return {line.split()[0].split("+")[-1] for line in lines[2:]}


def pixels(png_path):
    data = Image.open(png_path).convert("RGB").tobytes()
    return zip(data[0::3], data[1::3], data[2::3])


def stamp_red_pixels(png_path):
    """Pixels of the stamps' red: strong red with little green or blue, which no brown of the cat
    template comes near."""
    return sum(1 for r, g, b in pixels(png_path) if r > 150 and g < 80 and b < 80)

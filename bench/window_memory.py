"""Peak resident memory and start-to-visible time of the receipt window, against a plain-Python
window of the same layout.

Usage: .venv/bin/python bench/window_memory.py [pairs] [--settle MS]     (default 9 pairs, 1500 ms;
Linux: /proc; X: its own Xvfb when DISPLAY is unset)

Each pair starts, one after the other and in alternating order, two processes:
  receipt   the real window, `python -m model` (stand-alone: placeholders for the host's queues);
  plain     a window built here in plain Python with customtkinter: the same theme, header
            images, window icon, labelled buyer fields, 7 rows x 4 columns of item fields,
            buttons, date switch, template menu and stamp boxes, with the same fonts (the same
            fontconfig language for Traditional Chinese glyphs).
Both run under the same prologue: it records the first <Map> of the main window, lets the event
loop run `--settle` ms more (the receipt window's refresh runs twice a second), then reads the
process's peak resident memory (VmHWM) from /proc/self/status and ends the process. The time runs
from just before the process is spawned (the parent's monotonic clock, which the child shares) to
that first <Map>. Printed: medians of both windows and the median of the paired ratios
receipt / plain. Targets: peak RSS at most 5 MiB above the plain window, start-to-visible at most
1.05x of it.
"""

from __future__ import annotations

import argparse
import json
import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(REPOSITORY))

from bench.press_to_pdf import x_display  # noqa: E402

DEFAULT_PAIRS = 9
MIN_PAIRS = 7
DEFAULT_SETTLE_MS = 1500
RUN_TIMEOUT_S = 60
TARGET_EXTRA_MIB = 5.0
TARGET_START_RATIO = 1.05
START_VARIABLE = "WINDOW_MEMORY_START"

# Run first in both processes. Only modules that both windows load anyway.
PROLOGUE = f"""
import json, os, time, tkinter

_START = float(os.environ.pop({START_VARIABLE!r}))
_SETTLE_MS = int(os.environ.pop("WINDOW_MEMORY_SETTLE_MS"))
_tk_init = tkinter.Tk.__init__


def _status_kib(name):
    with open("/proc/self/status") as status:
        return next(int(line.split()[1]) for line in status if line.startswith(name + ":"))


def _report(visible_s):
    figures = {{"visible_ms": visible_s * 1000, "hwm_kib": _status_kib("VmHWM"), "rss_kib": _status_kib("VmRSS")}}
    os.write(1, (json.dumps(figures) + "\\n").encode())
    os._exit(0)


def _watched_init(self, *args, **kwargs):
    _tk_init(self, *args, **kwargs)

    def on_map(event):
        if event.widget is self and not hasattr(self, "_first_map"):
            self._first_map = time.monotonic() - _START
            self.after(_SETTLE_MS, _report, self._first_map)

    self.bind("<Map>", on_map, add="+")


tkinter.Tk.__init__ = _watched_init
"""

RECEIPT_WINDOW = PROLOGUE + "import runpy\nrunpy.run_module('model', run_name='__main__', alter_sys=True)\n"

# The same layout as the receipt window, written directly against customtkinter.
PLAIN_WINDOW = (
    PROLOGUE
    + """
import customtkinter
from PIL import Image

from pelicanworks_model.window_look import UI_FONT_FAMILY, panel_colour

TEMPLATES = os.path.join("model", "格式範本")
PANEL = panel_colour()


def template(name):
    return os.path.join(TEMPLATES, name)


def picture(name, size):
    image = Image.open(template(name))
    return customtkinter.CTkImage(light_image=image, dark_image=image, size=size)


customtkinter.set_appearance_mode("dark")
customtkinter.set_default_color_theme("blue")
os.environ["FC_LANG"] = "zh-tw"
app = customtkinter.CTk(className="dudizirivo")
tkinter.font.Font(root=app, family=UI_FONT_FAMILY).metrics()
del os.environ["FC_LANG"]
app.title("dudizirivo")
for column in range(3):
    app.columnconfigure(column, weight=1)
app.resizable(False, False)
app.iconphoto(False, tkinter.PhotoImage(master=app, file=template("logo.png")))

rows = []
for row, span, padx, pady, sticky in (
    (0, 2, (10, 5), (10, 5), "nsew"),
    (1, 1, (10, 5), (5, 0), "nsew"),
    (1, 1, (0, 10), (5, 0), "nsew"),
    (2, 2, (10, 10), (5, 0), "ew"),
    (3, 2, (10, 10), (5, 10), "ew"),
):
    frame = customtkinter.CTkFrame(app, fg_color="transparent")
    frame.grid(row=row, column=0 if len(rows) != 2 else 1, columnspan=span, padx=padx, pady=pady, sticky=sticky)
    rows.append(frame)
header_row, buyer_row, output_row, item_row, total_row = rows


def panel(master, width, height):
    made = customtkinter.CTkFrame(master, width=width, height=height)
    made.grid(row=0, column=0, sticky="new")
    return made


items = panel(item_row, 700, 300)
buyer_panel = panel(buyer_row, 395, 100)
buyer = customtkinter.CTkFrame(buyer_panel, width=395, height=100, fg_color="transparent")
buyer.place(x=10, y=10)
panel(output_row, 300, 100)
panel(total_row, 700, 100)
logos = customtkinter.CTkFrame(header_row, height=10, fg_color="transparent")
logos.grid(row=0, column=0, sticky="nsew")
image_buttons = customtkinter.CTkFrame(header_row, height=10, fg_color="transparent")
image_buttons.grid(row=0, column=1, sticky="nsew")

for column, (name, size, pad) in enumerate((("logo.png", (50, 50), 5), ("logo(僅文字).png", (120, 30), 15))):
    logo = customtkinter.CTkButton(
        logos, image=picture(name, size), text="", state="disabled", width=50, fg_color="transparent"
    )
    logo.grid(row=0, column=column, padx=(0, pad), sticky="w")
title_font = customtkinter.CTkFont(family=UI_FONT_FAMILY, size=20, weight="bold")
customtkinter.CTkLabel(logos, text="dudizirivo", font=title_font).grid(row=0, column=2, sticky="nsew")

total_line = customtkinter.CTkFrame(total_row, fg_color="transparent")
total_line.grid(row=0, column=0, pady=(0, 5))
total_text = tkinter.StringVar(value="總額0元")
total_font = customtkinter.CTkFont(family=UI_FONT_FAMILY, size=30, weight="bold")
tkinter.Label(total_line, textvariable=total_text, bg=PANEL, fg="white", font=total_font, width=1).grid(
    row=0, column=0, sticky="nsew"
)

label_font = customtkinter.CTkFont(size=13, weight="bold")
columns = (
    ("商品名稱", 200, "normal"),
    ("商品數量", 100, "normal"),
    ("商品單價", 100, "normal"),
    ("商品總額", 200, "disabled"),
)
for column, (name, width, state) in enumerate(columns):
    customtkinter.CTkLabel(items, text=name, font=label_font).grid(row=0, column=column, padx=8, pady=(8, 3))
    for row in range(7):
        colour = {"fg_color": ("gray92", "gray14")} if state == "disabled" else {}
        field = customtkinter.CTkEntry(items, width=width, state=state, **colour)
        field.grid(row=row + 1, column=column, padx=8, pady=3)
for row, name in enumerate(("買受人", "統一編號")):
    customtkinter.CTkLabel(buyer, text=name, font=label_font).grid(row=row, column=0, padx=(0, 10), pady=5, sticky="e")
    customtkinter.CTkEntry(buyer, width=280).grid(row=row, column=1, pady=5, sticky="w")

customtkinter.CTkButton(output_row, text="輸出單據", width=140, command=lambda: None).grid(
    row=0, column=0, padx=50, pady=10
)
for name, left, right in (("資料夾.png", 178, 55), ("日曆001.png", 128, 105), ("問號001.png", 78, 155)):
    customtkinter.CTkButton(
        image_buttons, text="", image=picture(name, (25, 25)), width=33, height=33, fg_color="transparent"
    ).grid(row=0, column=0, padx=(left, right))

switch_font = customtkinter.CTkFont(family=UI_FONT_FAMILY, weight="bold")
date_switch = customtkinter.StringVar(value="on")
customtkinter.CTkSwitch(
    output_row, text="日期", variable=date_switch, onvalue="on", offvalue="off", bg_color=PANEL, font=switch_font
).grid(row=0, column=0, padx=(5, 0), pady=(5, 65), sticky="w")
menu_font = customtkinter.CTkFont(family=UI_FONT_FAMILY, size=13, weight="bold")
customtkinter.CTkOptionMenu(
    image_buttons, font=menu_font, width=200, height=20, dynamic_resizing=False, values=["一般格式", "貓咪格式"]
).grid(row=1, column=0, padx=(70, 5), pady=(5, 0), sticky="nsew")
for text, top, bottom in (("免用統一發票章", 0, 30), ("負責人章\\u3000\\u3000\\u3000", 30, 0)):
    customtkinter.CTkCheckBox(
        total_line, text=text, variable=customtkinter.StringVar(value=False), onvalue="on", offvalue="off",
        bg_color=PANEL,
    ).grid(row=0, column=0, padx=(550, 5), pady=(top, bottom))
app.mainloop()
"""
)

WINDOWS = {"receipt": RECEIPT_WINDOW, "plain": PLAIN_WINDOW}


def run_window(source: str, settle_ms: int) -> dict:
    """One process from spawn to its report; its figures."""
    environment = os.environ | {"WINDOW_MEMORY_SETTLE_MS": str(settle_ms)}
    environment.pop("FC_LANG", None)
    environment[START_VARIABLE] = repr(time.monotonic())
    finished = subprocess.run(
        [sys.executable, "-c", source],
        cwd=REPOSITORY,
        env=environment,
        capture_output=True,
        text=True,
        timeout=RUN_TIMEOUT_S,
    )
    lines = finished.stdout.strip().splitlines()
    if finished.returncode != 0 or not lines:
        raise RuntimeError(f"window exited with {finished.returncode}: {finished.stderr.strip()[-2000:]}")
    return json.loads(lines[-1])


def line(name: str, values: list[float], unit: str) -> str:
    return f"{name}: median {statistics.median(values):.1f} {unit}, min {min(values):.1f}, max {max(values):.1f}"


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("pairs", nargs="?", type=int, default=DEFAULT_PAIRS)
    parser.add_argument("--settle", type=int, default=DEFAULT_SETTLE_MS, help="ms after the first <Map>")
    arguments = parser.parse_args()
    if arguments.pairs < MIN_PAIRS:
        parser.error(f"at least {MIN_PAIRS} pairs")

    figures = {name: [] for name in WINDOWS}
    with x_display():
        run_window(WINDOWS["plain"], arguments.settle)  # warms the page cache for both
        for pair in range(arguments.pairs):
            order = ("receipt", "plain") if pair % 2 == 0 else ("plain", "receipt")
            for name in order:
                figures[name].append(run_window(WINDOWS[name], arguments.settle))

    print(f"window memory and start, {arguments.pairs} alternated pairs, settle {arguments.settle} ms")
    for name, runs in figures.items():
        print(line(f"{name} peak RSS", [run["hwm_kib"] / 1024 for run in runs], "MiB"))
        print(line(f"{name} start-to-visible", [run["visible_ms"] for run in runs], "ms"))
    pairs = list(zip(figures["receipt"], figures["plain"]))
    memory_ratio = statistics.median(receipt["hwm_kib"] / plain["hwm_kib"] for receipt, plain in pairs)
    extra_mib = statistics.median((receipt["hwm_kib"] - plain["hwm_kib"]) / 1024 for receipt, plain in pairs)
    start_ratio = statistics.median(receipt["visible_ms"] / plain["visible_ms"] for receipt, plain in pairs)
    print(f"paired peak RSS receipt/plain: median ratio {memory_ratio:.3f}, median extra {extra_mib:+.1f} MiB")
    print(f"paired start-to-visible receipt/plain: median ratio {start_ratio:.3f}")
    memory_met = extra_mib <= TARGET_EXTRA_MIB
    start_met = start_ratio <= TARGET_START_RATIO
    print(f"target peak RSS within {TARGET_EXTRA_MIB:.0f} MiB -> {'met' if memory_met else 'NOT met'}")
    print(f"target start-to-visible within {TARGET_START_RATIO}x -> {'met' if start_met else 'NOT met'}")
    return 0 if memory_met and start_met else 1


if __name__ == "__main__":
    raise SystemExit(main())

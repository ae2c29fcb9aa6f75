"""CPU that the idle receipt window costs, against bare customtkinter windows.

Usage: xvfb-run -a .venv/bin/python bench/idle_cpu.py [rounds] [seconds]

Each round starts three processes side by side, so that they share the machine's conditions:
  empty    a bare customtkinter window: CTk() in dark mode and nothing in it;
  label    the same with one empty CTkLabel. customtkinter starts its DPI-scaling tracker (a
           timer every 100 ms) with the first widget of a window, so this is the least any window
           with a widget costs; an empty CTk() runs only the appearance tracker (every 30 ms);
  receipt  the receipt window, hosted with real multiprocessing queues and events, seven item
           rows filled, nothing typed, the refresh running on its own timer.
Each lets its real event loop settle for a second and measures its own CPU time
(time.process_time: every thread of the process) over `seconds` of the loop (default 10).
Medians over the rounds (default 3) are compared. Target: the receipt window at most 0.05
percentage points of one core above the bare window with a widget (the difference to the empty
window is printed too).

The receipt process then measures the refresh's own share: for another `seconds` it alternates
one-second stretches with the refresh running and held, and prints the difference.
"""

from __future__ import annotations

import json
import statistics
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT))

TARGET_POINTS = 0.05
SETTLE_MS = 1000
STRETCH_MS = 1000
KINDS = ("empty", "label", "receipt")


def percent(cpu, wall):
    return 100 * cpu / wall


def measure_idle(app, seconds, then):
    """After the settling time, `then(share)` gets the share of a core used over `seconds`."""

    def start():
        begin = time.process_time(), time.monotonic()
        app.after(
            int(seconds * 1000),
            lambda: then(percent(time.process_time() - begin[0], time.monotonic() - begin[1])),
        )

    app.after(SETTLE_MS, start)


def measure_refresh_share(app, catcher, seconds, then):
    """Alternates stretches with the refresh running and held; `then(points)` gets the difference."""
    totals = {True: [0.0, 0.0], False: [0.0, 0.0]}  # running -> [cpu, wall]
    stretches = max(2, int(seconds * 1000 / STRETCH_MS) // 2 * 2)
    state = {"running": True, "left": stretches, "begin": (time.process_time(), time.monotonic())}

    def end_stretch():
        cpu, wall = time.process_time(), time.monotonic()
        totals[state["running"]][0] += cpu - state["begin"][0]
        totals[state["running"]][1] += wall - state["begin"][1]
        state["left"] -= 1
        if state["left"] == 0:
            then(percent(*totals[True]) - percent(*totals[False]))
            return
        if state["running"]:
            catcher.cancel_pending(app)
        else:
            app.after(500, catcher.aa)
        state["running"] = not state["running"]
        state["begin"] = time.process_time(), time.monotonic()
        app.after(STRETCH_MS, end_stretch)

    app.after(STRETCH_MS, end_stretch)


def child(kind, seconds):
    figures = {}
    if kind in ("empty", "label"):
        import customtkinter

        customtkinter.set_appearance_mode("dark")
        app = customtkinter.CTk()
        if kind == "label":
            customtkinter.CTkLabel(app, text="").grid()
        measure_idle(app, seconds, lambda share: (figures.update(idle=share), app.destroy()))
        app.mainloop()
    else:
        from bench.filled_window import RefreshCatcher, run_filled_window

        catcher = RefreshCatcher()

        def on_loop(app, _module, done):
            def refresh_share(points):
                figures["refresh"] = points
                done(None)

            def idle(share):
                figures["idle"] = share
                measure_refresh_share(app, catcher, seconds, refresh_share)

            measure_idle(app, seconds, idle)

        run_filled_window(on_loop)
    print(json.dumps(figures))


def run_round(seconds):
    children = {
        kind: subprocess.Popen(
            [sys.executable, __file__, "--child", kind, str(seconds)], stdout=subprocess.PIPE, text=True
        )
        for kind in KINDS
    }
    figures = {}
    for kind, process in children.items():
        output, _ = process.communicate()
        if process.returncode != 0:
            raise SystemExit(f"the {kind} window failed (exit code {process.returncode})")
        figures[kind] = json.loads(output.strip().splitlines()[-1])
    return figures


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    idle = {kind: [] for kind in KINDS}
    refresh = []
    for round_number in range(rounds):
        figures = run_round(seconds)
        for kind in KINDS:
            idle[kind].append(figures[kind]["idle"])
        refresh.append(figures["receipt"]["refresh"])
        shown = ", ".join(f"{kind} {idle[kind][-1]:.3f} %" for kind in KINDS)
        print(f"round {round_number + 1}: idle CPU {shown}; refresh's own share {refresh[-1]:+.3f} points")
    empty, label, receipt = (statistics.median(idle[kind]) for kind in KINDS)
    print(
        f"median idle CPU (% of one core): empty CTk {empty:.3f}, CTk with one widget {label:.3f}, "
        f"receipt window {receipt:.3f}"
    )
    print(
        f"receipt window above the empty CTk: {receipt - empty:+.3f} points (customtkinter's DPI tracker "
        f"included, which any window with a widget runs)"
    )
    print(f"refresh's own share (running vs held, same process): {statistics.median(refresh):+.3f} points")
    above = receipt - label
    verdict = "met" if above <= TARGET_POINTS else "MISSED"
    print(f"target: at most {TARGET_POINTS} points above the bare window with a widget: {above:+.3f} -> {verdict}")


if __name__ == "__main__":
    if sys.argv[1:2] == ["--child"]:
        child(sys.argv[2], float(sys.argv[3]))
    else:
        main()

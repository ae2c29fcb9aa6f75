"""CPU time of one refresh tick of the receipt window, seven item rows filled.

Usage: xvfb-run -a .venv/bin/python bench/refresh_tick.py [ticks]

The window runs hosted (real multiprocessing queues and events, worker idle) with seven filled
item rows. The refresh `aa` is caught when it hands itself to the window's `after`; one tick is one
call of it (the error-log wrapper included), timed with time.process_time. The timer it arms for
its next run is cancelled outside the timed part, and Tk's idle work between ticks is timed apart.
Target: median under 0.15 ms. Also printed: the median of each call a tick makes, to show where
the time goes.
"""

from __future__ import annotations

import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

from bench.filled_window import RefreshCatcher, run_filled_window, window_parts  # noqa: E402

TARGET_MS = 0.15
WARM_UP = 50


def median_ms(call, rounds, between=None):
    samples = []
    for _ in range(rounds):
        start = time.process_time()
        call()
        samples.append(time.process_time() - start)
        if between is not None:
            between()
    return statistics.median(samples) * 1000


def measure(rounds):
    catcher = RefreshCatcher()

    def on_loop(app, gui_module, done):
        table, buttons = window_parts(gui_module)
        app.update()

        def after_tick():
            catcher.cancel_pending(app)
            app.update_idletasks()

        def tick_untimed():
            catcher.aa()
            catcher.cancel_pending(app)

        catcher.cancel_pending(app)
        for _ in range(WARM_UP):
            catcher.aa()
            after_tick()
        figures = {
            "tick (aa)": median_ms(catcher.aa, rounds, between=after_tick),
            "Tk idle work after a tick": median_ms(app.update_idletasks, rounds, between=tick_untimed),
            "  entry_table.get()": median_ms(table.get, rounds),
            "  entry_table.update()": median_ms(table.update, rounds),
            "  button text cget + configure (same text)": median_ms(
                lambda: buttons.configure("輸出單據", text=buttons.cget("輸出單據", "text")), rounds
            ),
            "  app.after(500) + after_cancel": median_ms(lambda: app.after_cancel(app.after(500, id)), rounds),
        }
        done(figures)

    return run_filled_window(on_loop)


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 2000
    figures = measure(rounds)
    for name, value in figures.items():
        print(f"{name:45s} {value:8.4f} ms")
    tick = figures["tick (aa)"]
    verdict = "met" if tick < TARGET_MS else "MISSED"
    print(f"target: tick median under {TARGET_MS} ms -> {verdict} ({tick:.4f} ms over {rounds} ticks)")


if __name__ == "__main__":
    main()

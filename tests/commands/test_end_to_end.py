"""One receipt typed and sent with real X input: the job reaches a real multiprocessing queue."""

import multiprocessing

from tests.support import xdotool
from tests.support.display import needs_display
from tests.support.main_window import REFRESH_PERIOD_MS, expected_output_folder, temporary_home
from tests.support.main_window_widgets import MainWindow
from tests.support.window_process import run_in_window_process

pytestmark = needs_display

# Field -> text typed into it; the quantity is a full-width digit.
TYPED = {"buyer": "王小明", "name": "紅茶", "quantity": "３", "price": "120"}


def _centre(widget):
    return widget.winfo_rootx() + widget.winfo_width() // 2, widget.winfo_rooty() + widget.winfo_height() // 2


def _type_and_send(queues, events):
    import threading

    from tests.support.main_window import run_gui

    with temporary_home() as home:
        seen = {}

        def on_loop(app):
            window = MainWindow(app)
            name, quantity, price = window.item_rows[0]
            fields = {"buyer": window.buyer, "name": name, "quantity": quantity, "price": price}
            clicks = [(_centre(fields[field]), text) for field, text in TYPED.items()]
            button = _centre(window.output_button)

            def user():
                try:
                    for point, text in clicks:
                        xdotool.click_on_screen(*point)
                        xdotool.type_text(text)
                    xdotool.click_on_screen(*button)
                except BaseException as error:  # reported by the window thread
                    seen["error"] = error

            person = threading.Thread(target=user)
            person.start()

            def when_done():
                if person.is_alive():
                    app.after(50, when_done)
                    return
                # One refresh period (and a bit) for the typed numbers to reach the total line.
                app.after(REFRESH_PERIOD_MS + 200, finish)

            def finish():
                seen["total"] = window.total()
                app.destroy()

            when_done()

        run_gui(queues, events, on_loop)
        if "error" in seen:
            raise seen["error"]
        return home, seen["total"]


def test_typed_receipt_reaches_the_worker_queue():
    context = multiprocessing.get_context("spawn")
    queues = {"get_receipt": context.Queue(), "end": context.Queue()}
    events = {"get_receipt": context.Event(), "end": context.Event()}
    home, total = run_in_window_process(_type_and_send, queues, events)
    job = queues["get_receipt"].get(timeout=10)
    assert (job["買受人"], job["品名"], job["數量"], job["單件價格"]) == ("王小明", ["紅茶"], [3], [120])
    assert job["存檔路徑"] == expected_output_folder(home)
    assert total == "總額360元"
    assert queues["get_receipt"].get(timeout=10) is None, "then the end signal, nothing else"
    assert queues["end"].get(timeout=10) is None and events["end"].is_set()

"""Nothing typed reaches a shell or a path: hostile buyer, tax number and item texts become
receipts named by number inside the output folder, and the folder and web-page commands start
exactly their constants whatever was typed."""

import os
from pathlib import Path

from tests.host.jobs import make_job
from tests.host.registered import registered
from tests.support.display import needs_display
from tests.support.running_host import OUTPUT_FOLDER_IN_HOME
from tests.support.window_process import run_in_window_process

from .jobs_done import consecutive, receipt_files, receipt_numbers

ONE_MB = 1 << 20
PRODUCT_PAGE = "https://pelicanworks.com:34008/dudizirivo"


def hostile_texts(canary: Path) -> list[str]:
    """Texts that would touch `canary`, or leave the output folder, if anything took them as a
    command or a path."""
    return [
        "../../x",
        "..\\..\\x",
        "/etc/passwd",
        "C:\\Windows\\x",
        "; rm -rf ~",
        f"; touch {canary}",
        f"$(touch {canary})",
        f"`touch {canary}`",
        f"| touch {canary} &",
        f'"; touch {canary}; "',
        "$(reboot)",
        "a\x00b",
        "%s%n{0}",
        "x" * ONE_MB,
    ]


def test_hostile_texts_become_numbered_receipts_inside_the_output_folder_only(
    start_worker, folders, tmp_path, monkeypatch
):
    home = tmp_path / "home"
    (home / "keep").mkdir(parents=True)
    monkeypatch.setenv("HOME", str(home))
    canary = tmp_path / "canary"
    output = tmp_path / "a" / "b" / "out"
    texts = hostile_texts(canary)
    run = start_worker()
    for text in texts:
        job = make_job(text, output) | {"買受人統一編號": text}
        job["品名"] = [text]
        run.put(job)

    assert run.close_and_wait()

    assert receipt_numbers(output) == consecutive(len(texts))
    assert sorted(os.listdir(output)) == receipt_files(consecutive(len(texts)))
    assert {job.state for job in registered(folders)} == {"issued"}
    assert [job.job["買受人"] for job in registered(folders)] == texts, "each job is kept exactly as received"
    assert not canary.exists() and (home / "keep").is_dir(), "a typed text ran as a command"
    outside = {path.relative_to(tmp_path).parts[0] for path in tmp_path.rglob("*") if path.is_file()}
    assert outside <= {"a", "data", "config", "log"}
    assert os.listdir(tmp_path / "a") == ["b"] and os.listdir(tmp_path / "a" / "b") == ["out"]
    log = (folders.log / "worker.log").read_text(encoding="utf-8")
    assert "buyer's name is too long to print in full" in log, "the 1 MB name is cut off, not drawn over the page"


def _type_everywhere_and_press(texts):
    """Window process: presses the folder and web icons once, then types each text into the buyer,
    tax number and every item name and presses them and 輸出單據 again. Returns what the commands
    were called with and the queued jobs."""
    from tests.support.main_window import temporary_home

    # The output folder lies in the home; set before customtkinter loads.
    with temporary_home():
        return _press_in_window(texts)


def _press_in_window(texts):
    import types

    import customtkinter

    from model import GUI as gui_module
    from tests.support.gestures import click
    from tests.support.host_doubles import recording_mappings
    from tests.support.main_window import run_gui
    from tests.support.main_window_widgets import (
        NAME,
        buyer_panel,
        descendants,
        icon_panel,
        image_name,
        item_cell,
        type_text,
    )

    calls = []
    gui_module.subprocess = types.SimpleNamespace(Popen=lambda *args, **options: calls.append(("Popen", args, options)))
    gui_module.webbrowser = types.SimpleNamespace(
        open=lambda *args, **options: calls.append(("webbrowser.open", args, options)) or True
    )
    host_log = []
    queues, events = recording_mappings(host_log)

    def on_loop(app):
        try:
            icons = {image_name(button): button for button in icon_panel(app).winfo_children()[:3]}
            folder_button, web_button = icons["資料夾.png"], icons["問號001.png"]
            output_button = next(
                widget
                for widget in descendants(app)
                if isinstance(widget, customtkinter.CTkButton) and widget.cget("text") == "輸出單據"
            )
            click(folder_button)
            click(web_button)
            for text in texts:
                for row in range(2):
                    type_text(buyer_panel(app).grid_slaves(row=row, column=1)[0], text)
                for row in range(7):
                    type_text(item_cell(app, row, NAME), text)
                    type_text(item_cell(app, row, NAME + 1), "1")
                    type_text(item_cell(app, row, NAME + 2), "1")
                click(folder_button)
                click(web_button)
                click(output_button)
        finally:
            app.destroy()

    run_gui(queues, events, on_loop)
    jobs = [item for kind, _, operation, item in host_log if (kind, operation) == ("queue", "put") and item]
    return calls, jobs


@needs_display
def test_the_folder_and_web_commands_pass_constants_whatever_was_typed(tmp_path):
    texts = hostile_texts(tmp_path / "canary")

    calls, jobs = run_in_window_process(_type_everywhere_and_press, texts)

    folder_calls = [call for call in calls if call[0] == "Popen"]
    web_calls = [call for call in calls if call[0] == "webbrowser.open"]
    assert len(folder_calls) == len(web_calls) == len(texts) + 1
    assert all(call == folder_calls[0] for call in folder_calls), "the folder command changed with the typing"
    [(_, (command,), options)] = folder_calls[:1]
    assert options == {}, "no shell, no environment, nothing but the command"
    assert Path(command[-1]).parts[-2:] == OUTPUT_FOLDER_IN_HOME.parts
    assert web_calls == [("webbrowser.open", (PRODUCT_PAGE,), {})] * len(web_calls)
    assert len(jobs) == len(texts)
    assert {job["存檔路徑"] for job in jobs} == {jobs[0]["存檔路徑"]}
    assert Path(jobs[0]["存檔路徑"]).parts[-2:] == OUTPUT_FOLDER_IN_HOME.parts
    assert not (tmp_path / "canary").exists()

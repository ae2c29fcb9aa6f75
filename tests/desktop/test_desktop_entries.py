"""`dudizirivo install-desktop` puts the program, 店家資料 and 收據簿 into the desktop's menu, and
`--remove` takes them away; elsewhere than Linux it says what to use instead."""

import argparse
import configparser
import os
import subprocess
import sys
from pathlib import Path

import pytest

from dudizirivo.windows import desktop_entries
from tests.support.display import needs_display

REPOSITORY = Path(__file__).resolve().parents[2]
EXPECTED = {
    "dudizirivo.desktop": ("免用統一發票收據", [], "dudizirivo"),
    "dudizirivo-setup.desktop": ("店家資料", ["setup"], "dudizirivo-setup"),
    "dudizirivo-receipts.desktop": ("收據簿", ["receipts"], "dudizirivo-receipts"),
}


def _command(tmp_path, *arguments):
    return subprocess.run(
        [sys.executable, "-m", "dudizirivo", "install-desktop", *arguments],
        cwd=REPOSITORY,
        env=os.environ | {"XDG_DATA_HOME": str(tmp_path / "data")},
        capture_output=True,
        text=True,
        check=False,
    )


def _exec_arguments(value: str) -> list[str]:
    """An Exec value read as a desktop environment reads it: the string's own escapes first, then
    arguments split at spaces, where a quoted one may hold spaces and \\" \\` \\$ \\\\ stand for the
    character."""
    text = value.replace("\\\\", "\\").replace("%%", "%")
    arguments, current, quoted, index = [], None, False, 0
    while index < len(text):
        character = text[index]
        if quoted and character == "\\":
            index += 1
            current += text[index]
        elif character == '"':
            quoted, current = not quoted, current or ""
        elif character == " " and not quoted:
            if current is not None:
                arguments.append(current)
            current = None
        else:
            current = (current or "") + character
        index += 1
    return arguments + ([current] if current is not None else [])


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="desktop entries are written on Linux only")
def test_entries_are_written_with_their_command_and_icon_and_removed_again(tmp_path):
    added = _command(tmp_path)
    assert added.returncode == 0, added.stderr
    assert "已加入選單" in added.stdout
    folder = tmp_path / "data" / "applications"
    assert sorted(path.name for path in folder.iterdir()) == sorted(EXPECTED)
    for file_name, (name, arguments, window_class) in EXPECTED.items():
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(folder / file_name, encoding="utf-8")
        values = entry["Desktop Entry"]
        assert values["Name"] == name and values["Type"] == "Application"
        command = _exec_arguments(values["Exec"])
        assert command[-3 - len(arguments) :] == [sys.executable, "-m", "dudizirivo", *arguments]
        assert "Path" not in values, "started from the menu it works in the home folder, not the install folder"
        # As a menu starts it: in the home folder, with nothing of this test's environment.
        started = subprocess.run(
            [*command, "--help"], cwd=tmp_path, env=_menu_environment(tmp_path), capture_output=True, text=True
        )
        assert started.returncode == 0, started.stderr
        assert Path(values["Icon"]).is_file()
        assert values.get("StartupWMClass") == window_class

    removed = _command(tmp_path, "--remove")
    assert removed.returncode == 0 and list(folder.iterdir()) == []


def _menu_environment(home):
    return {"HOME": str(home), "PATH": os.environ["PATH"], "LANG": "C.UTF-8"}


@pytest.mark.parametrize("argument", ["/opt/my apps/python", 'say "hi" $HOME `x`', "C:\\tools\\py", "100%"])
def test_exec_arguments_survive_the_desktop_files_quoting(argument):
    assert _exec_arguments(desktop_entries._exec_argument(argument)) == [argument]


def test_other_platforms_are_told_the_entries_are_for_linux(monkeypatch, capsys, tmp_path):
    monkeypatch.setattr(sys, "platform", "win32")
    monkeypatch.setenv("XDG_DATA_HOME", str(tmp_path))
    assert desktop_entries._run(argparse.Namespace(remove=False)) == desktop_entries.REFUSED
    assert "只適用於 Linux" in capsys.readouterr().err
    assert list(tmp_path.iterdir()) == []


@needs_display
@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="X windows carry a WM_CLASS on Linux")
def test_the_receipt_window_carries_the_class_its_menu_entry_names(tmp_path):
    """The taskbar shows the program's icon only when the window's WM_CLASS is the one its entry names."""
    [entry] = [entry for entry in desktop_entries.ENTRIES if entry.file_name == "dudizirivo.desktop"]
    window = subprocess.Popen(
        [sys.executable, "-m", "model"], cwd=REPOSITORY, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL
    )
    try:
        found = subprocess.run(
            ["xdotool", "search", "--sync", "--classname", f"^{entry.window_class}$"],
            capture_output=True,
            text=True,
            timeout=60,
        )
        [identity] = subprocess.run(
            ["xprop", "-id", found.stdout.split()[0], "WM_CLASS"], capture_output=True, text=True, check=True
        ).stdout.splitlines()
    finally:
        window.kill()
        window.wait()
    assert identity == 'WM_CLASS(STRING) = "dudizirivo", "Dudizirivo"'

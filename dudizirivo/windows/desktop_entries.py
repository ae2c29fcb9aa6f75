"""`dudizirivo install-desktop [--remove]`: the program, 店家資料 and 收據簿 in a Linux desktop's
application menu, as .desktop files in the user's XDG applications folder. Windows and macOS have
menus of their own that an installer fills; there the command only says so."""

import os
import site
import sys
from dataclasses import dataclass
from pathlib import Path

from ..register.receipts_command import DONE, RECEIPTS_COMMAND, REFUSED
from ..setup_window.setup_command import SETUP_COMMAND
from .identity import MAIN_WINDOW_CLASS, PROGRAM_ICON, REGISTER_WINDOW_CLASS, SETUP_WINDOW_CLASS

INSTALL_DESKTOP_COMMAND = "install-desktop"
NOT_LINUX_MESSAGE = "選單捷徑（.desktop 檔）只適用於 Linux 桌面；Windows 與 macOS 請使用安裝程式建立的捷徑。"
# The folder that holds the dudizirivo package.
PACKAGE_PARENT = Path(__file__).resolve().parents[2]


@dataclass(frozen=True)
class MenuEntry:
    file_name: str
    name: str
    comment: str
    arguments: tuple[str, ...]
    # The window's WM_CLASS, so that the desktop shows it under this entry; "" when it has none of ours.
    window_class: str = ""


ENTRIES = (
    MenuEntry("dudizirivo.desktop", "免用統一發票收據", "開立免用統一發票收據", (), MAIN_WINDOW_CLASS),
    MenuEntry(
        "dudizirivo-setup.desktop",
        "店家資料",
        "填寫收據上的店名、地址、電話、編號與負責人",
        (SETUP_COMMAND,),
        SETUP_WINDOW_CLASS,
    ),
    MenuEntry(
        "dudizirivo-receipts.desktop",
        "收據簿",
        "查看、作廢、重印與匯出開立過的收據",
        (RECEIPTS_COMMAND,),
        REGISTER_WINDOW_CLASS,
    ),
)


def add_install_desktop_command(commands) -> None:
    install = commands.add_parser(
        INSTALL_DESKTOP_COMMAND, help="在 Linux 桌面的應用程式選單加入本程式、店家資料與收據簿"
    )
    install.add_argument("--remove", action="store_true", help="把這些選單項目移除")
    install.set_defaults(run=_run)


def applications_folder() -> Path:
    data_home = os.environ.get("XDG_DATA_HOME") or str(Path.home() / ".local" / "share")
    return Path(data_home) / "applications"


def _run(arguments) -> int:
    if not sys.platform.startswith("linux"):
        print(f"dudizirivo：{NOT_LINUX_MESSAGE}", file=sys.stderr)
        return REFUSED
    folder = applications_folder()
    try:
        if arguments.remove:
            for entry in ENTRIES:
                (folder / entry.file_name).unlink(missing_ok=True)
            print(f"dudizirivo：已從選單移除（{folder}）。")
            return DONE
        folder.mkdir(parents=True, exist_ok=True)
        for entry in ENTRIES:
            (folder / entry.file_name).write_text(desktop_file(entry), encoding="utf-8")
    except OSError as error:
        print(f"dudizirivo：無法寫入 {folder}（{error.strerror or error}）。", file=sys.stderr)
        return REFUSED
    names = "、".join(entry.name for entry in ENTRIES)
    print(f"dudizirivo：已加入選單：{names}（{folder}）。")
    return DONE


def desktop_file(entry: MenuEntry) -> str:
    # No Path=: started from the menu, the program works in the user's home, where its dialogs open
    # too, not in the folder it is installed in.
    command = [sys.executable, "-m", "dudizirivo", *entry.arguments]
    if not _installed():
        # A checkout run in place: the interpreter finds the package only when told where it is.
        command = ["env", f"PYTHONPATH={PACKAGE_PARENT}", *command]
    return (
        "[Desktop Entry]\n"
        "Type=Application\n"
        f"Name={entry.name}\n"
        f"Comment={entry.comment}\n"
        f"Exec={' '.join(_exec_argument(part) for part in command)}\n"
        f"Icon={PROGRAM_ICON}\n"
        "Terminal=false\n"
        "Categories=Office;Finance;\n" + (f"StartupWMClass={entry.window_class}\n" if entry.window_class else "")
    )


def _installed() -> bool:
    """Whether the package lies where the interpreter looks by itself (site-packages)."""
    site_folders = [*site.getsitepackages(), site.getusersitepackages()]
    return PACKAGE_PARENT in {Path(folder).resolve() for folder in site_folders}


def _exec_argument(argument: str) -> str:
    """One argument of an Exec line: quoted, with the characters that need it escaped, when it has
    anything beyond plain path characters."""
    if all(character.isalnum() or character in "/._-+" for character in argument):
        return argument
    escaped = "".join("\\" + character if character in '"`$\\' else character for character in argument)
    escaped = escaped.replace("%", "%%")
    # The desktop file format reads the backslashes of the value itself once more.
    return '"' + escaped.replace("\\", "\\\\") + '"'

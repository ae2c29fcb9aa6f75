"""`dudizirivo setup`: the 店家資料 window from the command line."""

SETUP_COMMAND = "setup"


def add_setup_command(commands) -> None:
    setup = commands.add_parser(SETUP_COMMAND, help="店家資料：填寫每張收據上的店名、地址、電話、編號與負責人")
    setup.set_defaults(run=_open_window)


def _open_window(_arguments) -> int:
    # Imported only here: the window toolkit is not needed by the other commands.
    from .app import run_setup_window

    return run_setup_window()

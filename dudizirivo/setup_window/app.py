"""``dudizirivo setup``: the 店家資料 window in a process of its own."""

from ..files.folders import folders_from_environment
from ..windows.identity import SETUP_WINDOW_CLASS
from ..windows.shop_messages import tell_the_shop

RENDERER_MISSING = "找不到收據繪製元件（{error}），無法開啟店家資料視窗。"


def run_setup_window() -> int:
    """Shows the window until it is closed; 0, or 1 when it cannot be shown."""
    try:
        from dudizirivo import _renderer
    except ImportError as error:
        tell_the_shop(RENDERER_MISSING.format(error=error))
        return 1
    make_setup_window(folders_from_environment().seller_profile, _renderer).app.mainloop()
    return 0


def make_setup_window(profile, renderer):
    """The window on `profile`, built as the program shows it, not yet running its event loop."""
    # Imported here: the command line starts without the window toolkit.
    from ..windows.program_window import make_program_window
    from .shop_details_window import WINDOW_TITLE, SetupWindow

    app = make_program_window(WINDOW_TITLE, SETUP_WINDOW_CLASS)
    app.resizable(False, False)
    return SetupWindow(app, profile, renderer)

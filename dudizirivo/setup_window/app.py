"""``dudizirivo setup``: the 店家資料 window in a process of its own."""

import os
import sys

from ..folder_rules import folders_from_environment
from ..shop_messages import tell_the_shop

RENDERER_MISSING = "找不到收據繪製元件（{error}），無法開啟店家資料視窗。"


def run_setup_window() -> int:
    """Shows the window until it is closed; 0, or 1 when it cannot be shown."""
    try:
        from dudizirivo import _renderer
    except ImportError as error:
        tell_the_shop(RENDERER_MISSING.format(error=error))
        return 1
    if sys.platform.startswith("linux"):
        # Fontconfig then picks the Traditional Chinese forms of shared characters, as in the
        # receipt window; Windows and macOS choose by the font family alone.
        os.environ.setdefault("FC_LANG", "zh-tw")
    import customtkinter

    from .window import SetupWindow
    from .window_icon import set_window_icon

    customtkinter.set_appearance_mode("dark")
    customtkinter.set_default_color_theme("blue")
    app = customtkinter.CTk()
    app.resizable(False, False)
    set_window_icon(app)
    SetupWindow(app, folders_from_environment().seller_profile, _renderer)
    app.mainloop()
    return 0

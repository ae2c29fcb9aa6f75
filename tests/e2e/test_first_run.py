"""A shop's first starts from an empty home: the 店家資料 window comes before the receipt window,
on every start until a shop name is saved, and no more once it is."""

import time
import tomllib

from tests.setup_window.shop_details import find_setup_window
from tests.support import window_points, xdotool
from tests.support.display import needs_display
from tests.support.running_host import running_host

pytestmark = needs_display

WINDOW_TIMEOUT_S = 60
EXIT_TIMEOUT_S = 60
# Keys of the keyboard map: Chinese typing is the 店家資料 window test's (tests/setup_window).
NAME = "Kitty Cafe"
SETTLE_S = 1.0


def _setup_window_shown() -> bool:
    try:
        find_setup_window(timeout=2)
    except TimeoutError:
        return False
    return True


def _start(root, profile_text, fill_in):
    """Starts the host; in the 店家資料 window, when it comes, types the name and saves if `fill_in`,
    then leaves with Escape. Returns whether that window came, and the profile after the run."""
    with running_host(root, profile_text) as host:
        setup_shown = _setup_window_shown()
        if setup_shown:
            setup = find_setup_window()
            xdotool.move_to(setup, 5, 5)
            # Keys sent while the new window still lays itself out can be lost.
            time.sleep(SETTLE_S)
            if fill_in:
                xdotool.type_text(NAME)
                xdotool.xdotool("key", "ctrl+s")
            xdotool.xdotool("key", "Escape")
        main = xdotool.wait_for_window(window_points.WINDOW_TITLE, WINDOW_TIMEOUT_S)
        xdotool.close_window(main)
        assert host.exit_code(EXIT_TIMEOUT_S) == 0, host.stderr()
        assert "Traceback" not in host.stderr()
        profile = host.folders.seller_profile
        return setup_shown, profile.read_text(encoding="utf-8") if profile.exists() else None


def test_setup_comes_first_until_a_shop_name_is_saved(tmp_path):
    shown, profile = _start(tmp_path / "first", None, fill_in=False)
    assert shown, "an empty home opens the 店家資料 window first"
    shown, profile = _start(tmp_path / "second", profile, fill_in=True)
    assert shown, "closed unsaved, it opens again on the next start"
    assert tomllib.loads(profile)["name"] == NAME
    shown, _ = _start(tmp_path / "third", profile, fill_in=False)
    assert not shown, "with a shop name saved, the receipt window opens at once"

"""The folder icon and the question-mark icon: what they start, and how the web page falls back."""

import urllib.parse

import pytest

from tests.support.display import needs_display
from tests.support.main_window import expected_folder_command, run_scenario

pytestmark = needs_display


def _press_folder_twice(window):
    import types

    calls = []

    class Popen:
        def __init__(self, args, **options):
            calls.append(("start", args, options))

        def wait(self, *args, **kwargs):
            calls.append(("wait",))

        communicate = wait

    window.module.subprocess = types.SimpleNamespace(Popen=Popen)
    window.press(window.folder_button)
    window.press(window.folder_button)
    return calls


def test_each_folder_press_starts_the_file_manager_once_without_a_shell_or_waiting():
    outcome = run_scenario(_press_folder_twice)
    start = ("start", expected_folder_command(outcome.home), {})
    assert outcome.result == [start, start]


# What each attempt to open the page does -> schemes tried, in order.
WEB_CASES = {
    "page opens": (["opens"], ["https"]),
    "no browser found": (["no browser"], ["https"]),
    "https attempt raises": (["raises", "opens"], ["https", "http"]),
    "both attempts raise": (["raises", "raises"], ["https", "http"]),
}


def _press_web(window, cases):
    import types
    import webbrowser

    results = []
    for attempts in cases:
        opened, attempts = [], list(attempts)

        def open_page(url, *args, opened=opened, attempts=attempts, **kwargs):
            opened.append(url)
            attempt = attempts.pop(0)
            if attempt == "raises":
                raise webbrowser.Error(f"cannot open {url}")
            return attempt == "opens"

        window.module.webbrowser = types.SimpleNamespace(open=open_page)
        window.press(window.web_button)
        results.append(opened)
    return results, window.error_log()


@pytest.fixture(scope="module")
def web_presses():
    opened, log = run_scenario(_press_web, [attempts for attempts, _ in WEB_CASES.values()]).result
    return dict(zip(WEB_CASES, opened)), log


@pytest.mark.parametrize("case", WEB_CASES)
def test_web_page_is_tried_over_https_then_http_only_after_an_error(case, web_presses):
    opened, _ = web_presses
    addresses = [urllib.parse.urlsplit(url) for url in opened[case]]
    assert [address.scheme for address in addresses] == WEB_CASES[case][1]
    assert {(address.netloc, address.path) for address in addresses} == {(addresses[0].netloc, "/dudizirivo")}
    assert addresses[0].port == 34008


def test_a_failing_http_attempt_is_logged_and_the_window_stays(web_presses):
    opened, log = web_presses
    http_address = opened["both attempts raise"][1]
    assert f"webbrowser.Error: cannot open {http_address}" in log
    assert log.count("webbrowser.Error: cannot open") == 1, "only the last attempt of the last case escapes"

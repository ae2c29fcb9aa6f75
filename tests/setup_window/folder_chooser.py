"""Tk's folder chooser (X11) answered as a person does: a folder typed into its 選取 field and its
確定 button clicked, with real X input. Its widgets are found through Tk's winfo: tkinter does not
list a dialog Tk made."""

from tests.dialogs.tk_dialogs import FOLDER_CHOOSER
from tests.support import xdotool
from tests.support.window_driver import LOST_TYPING_S

OK_BUTTON = "確定(O)"
TYPING_ATTEMPTS = 3
CLOSED = ""


def _descendants(tk, path):
    for child in tk.splitlist(tk.call("winfo", "children", path)):
        yield str(child)
        yield from _descendants(tk, child)


def _shown_chooser(window) -> str:
    tk = window.app.tk
    for path in _descendants(tk, "."):
        if tk.call("winfo", "class", path) == FOLDER_CHOOSER and int(tk.call("winfo", "viewable", path)):
            return path
    return ""


def _part(window, chooser, widget_class, text=None) -> str:
    """The chooser's one widget of `widget_class` (with `text`); of the entries, its field is the
    one without children (the folder list is an entry too)."""
    tk = window.app.tk
    (found,) = [
        path
        for path in _descendants(tk, chooser)
        if tk.call("winfo", "class", path) == widget_class
        and (text is None or str(tk.call(path, "cget", "-text")) == text)
        and (widget_class != "TEntry" or not tk.call("winfo", "children", path))
    ]
    return found


def choose_folder(driver, folder: str) -> None:
    """Types `folder` into the shown chooser and clicks 確定 until the chooser is gone."""
    chooser = driver.wait_for(_shown_chooser, what="the folder chooser did not open")
    field = driver.ask(lambda window: _part(window, chooser, "TEntry"))
    ok = driver.ask(lambda window: _part(window, chooser, "TButton", OK_BUTTON))
    # Without a window manager, keys go to the window under the pointer; the field has Tk's focus.
    xdotool.xdotool("mousemove", "--sync", *driver.tk_centre(field))
    for _ in range(TYPING_ATTEMPTS):
        # Shift+Home selects the field's text, which the typing then replaces.
        driver.key("End", "shift+Home")
        driver.type(folder)
        try:
            driver.wait_for(lambda window: _text_in(window, field), lambda text: text == folder, "typed", LOST_TYPING_S)
            break
        except AssertionError:
            continue  # a character lost under load (see xdotool.SLOW_TYPING_DELAY_MS): typed again
    else:
        raise AssertionError(f"{folder!r} never reached the folder chooser's field")
    menu = driver.ask(lambda window: _part(window, chooser, "TMenubutton"))
    driver.click_tk(ok)
    # Tk's chooser opens a typed folder that exists at the first 確定 and chooses it at the second.
    opened = driver.wait_for(lambda window: _state(window, menu), lambda state: state in (folder, CLOSED), "確定")
    if opened != CLOSED:
        driver.click_tk(ok)
        driver.wait_for(lambda window: _state(window, menu), lambda state: state == CLOSED, "the chooser stayed open")


def _text_in(window, field) -> str:
    return str(window.app.tk.call(field, "get"))


def _state(window, menu) -> str:
    """CLOSED, or the folder the chooser shows (its folder menu's variable)."""
    if not _shown_chooser(window):
        return CLOSED
    return str(window.app.tk.call("set", window.app.tk.call(menu, "cget", "-textvariable")))

"""Tk's folder chooser (X11) answered as a person does: a folder typed into its 選取 field and its
確定 button clicked, with real X input. Its widgets are found through Tk's winfo: tkinter does not
list a dialog Tk made."""

from tests.dialogs.tk_dialogs import FOLDER_CHOOSER
from tests.support import xdotool

from .driven_window import wait_until

OK_BUTTON = "確定(O)"
TYPING_ATTEMPTS = 3
CLOSED = ""


def _descendants(tk, path):
    for child in tk.splitlist(tk.call("winfo", "children", path)):
        yield str(child)
        yield from _descendants(tk, child)


def _shown_chooser(app) -> str:
    tk = app.tk
    for path in _descendants(tk, "."):
        if tk.call("winfo", "class", path) == FOLDER_CHOOSER and int(tk.call("winfo", "viewable", path)):
            return path
    return ""


def _part(app, chooser, widget_class, text=None) -> str:
    """The chooser's one widget of `widget_class` (with `text`); of the entries, its field is the
    one without children (the folder list is an entry too)."""
    tk = app.tk
    (found,) = [
        path
        for path in _descendants(tk, chooser)
        if tk.call("winfo", "class", path) == widget_class
        and (text is None or str(tk.call(path, "cget", "-text")) == text)
        and (widget_class != "TEntry" or not tk.call("winfo", "children", path))
    ]
    return found


def _centre(app, path) -> tuple[int, int]:
    tk = app.tk
    return (
        int(tk.call("winfo", "rootx", path)) + int(tk.call("winfo", "width", path)) // 2,
        int(tk.call("winfo", "rooty", path)) + int(tk.call("winfo", "height", path)) // 2,
    )


def choose_folder(driver, app, folder: str) -> None:
    """Types `folder` into the shown chooser and clicks 確定 until the chooser is gone."""
    chooser = wait_until(driver, lambda: _shown_chooser(app), bool, "the folder chooser did not open")
    field = driver.on_loop(lambda: _part(app, chooser, "TEntry"))
    ok = driver.on_loop(lambda: _part(app, chooser, "TButton", OK_BUTTON))
    # Without a window manager, keys go to the window under the pointer; the field has Tk's focus.
    xdotool.xdotool("mousemove", "--sync", *driver.on_loop(lambda: _centre(app, field)))
    for _ in range(TYPING_ATTEMPTS):
        # Shift+Home selects the field's text, which the typing then replaces.
        xdotool.xdotool("key", "End", "shift+Home")
        xdotool.type_text(folder, xdotool.SLOW_TYPING_DELAY_MS)
        try:
            wait_until(driver, lambda: app.tk.call(field, "get"), lambda text: text == folder, "typed folder")
            break
        except AssertionError:
            continue  # a character lost under load (see xdotool.SLOW_TYPING_DELAY_MS): typed again
    else:
        raise AssertionError(f"{folder!r} never reached the folder chooser's field")
    menu = driver.on_loop(lambda: _part(app, chooser, "TMenubutton"))
    xdotool.click_on_screen(*driver.on_loop(lambda: _centre(app, ok)))
    # Tk's chooser opens a typed folder that exists at the first 確定 and chooses it at the second.
    opened = wait_until(driver, lambda: _state(app, menu), lambda state: state in (folder, CLOSED), "確定")
    if opened != CLOSED:
        xdotool.click_on_screen(*driver.on_loop(lambda: _centre(app, ok)))
        wait_until(driver, lambda: _state(app, menu), lambda state: state == CLOSED, "the chooser stayed open")


def _state(app, menu) -> str:
    """CLOSED, or the folder the chooser shows (its folder menu's variable)."""
    if not _shown_chooser(app):
        return CLOSED
    return str(app.tk.call("set", app.tk.call(menu, "cget", "-textvariable")))

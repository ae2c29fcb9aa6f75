"""Ctrl+A selects all of a field's text, as the shop knows it from Windows."""

SELECT_ALL_KEYS = ("<Control-a>", "<Control-A>")  # the second with Caps Lock on


def select_all_on_ctrl_a(entry) -> None:
    """Binds Ctrl+A of a CTkEntry to select its whole text where Tk does not already.

    Tk's Ctrl+A selects all on Windows; on X11 it moves the cursor to the line's start, which no
    one at the counter expects; on macOS select all is Command+A and Ctrl+A keeps the line start
    every Mac text field gives it.
    """
    if entry.tk.call("tk", "windowingsystem") != "x11":
        return
    for key in SELECT_ALL_KEYS:
        entry.bind(key, _select_all, add="+")


def _select_all(event) -> str:
    # Tk's own select-all, on the tk Entry inside the CTkEntry that got the key.
    event.widget.event_generate("<<SelectAll>>")
    return "break"  # Tk's binding would move the cursor to the line's start and drop the selection

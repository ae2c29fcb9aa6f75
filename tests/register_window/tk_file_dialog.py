"""Tk's own file dialogs on X11, as the person at the window sees them. They are made in Tcl, so
tkinter knows their parts by their paths only; every look goes through `screen.ask`."""

from tests.support.window_driver import QUESTION_BOX

FILE_DIALOG = ".__tk_filedialog"
TYPE_BUTTON = f"{FILE_DIALOG}.contents.f2.menu"
NAME_ENTRY = f"{FILE_DIALOG}.contents.f2.ent"
CANCEL_BUTTON = f"{FILE_DIALOG}.contents.f2.cancel"
TK_QUESTION = f"{FILE_DIALOG}{QUESTION_BOX}"


def menu_entry_centre(window, menu, label):
    """The middle of the entry of the Tcl menu `menu` whose label starts with `label`."""
    tk = window.root.tk
    last = int(tk.call(menu, "index", "end"))
    index = next(
        entry for entry in range(last + 1) if str(tk.call(menu, "entrycget", entry, "-label")).startswith(label)
    )
    top = int(tk.call(menu, "yposition", index))
    bottom = int(tk.call(menu, "yposition", index + 1)) if index < last else int(tk.call("winfo", "height", menu))
    x = int(tk.call("winfo", "rootx", menu)) + int(tk.call("winfo", "width", menu)) // 2
    return x, int(tk.call("winfo", "rooty", menu)) + (top + bottom) // 2


def type_name(screen, name: str) -> None:
    """Types `name` over what the dialog's name field holds, then Enter."""
    screen.wait_shown(FILE_DIALOG)
    screen.click_tk(NAME_ENTRY)
    # Select the name there, then type over it.
    screen.key("ctrl+slash")
    screen.type(name)
    screen.key("Return")

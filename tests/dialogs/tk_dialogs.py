"""Tk's own dialogs seen from inside a window process: the words Tk looks up for them, their colours,
and the real dialogs found on screen, read and answered with their own buttons.

Tk draws its dialogs with its own Tcl code (on X11), so they are looked at through Tk's commands:
`winfo` finds them, `cget` reads their buttons and labels, `invoke` presses a button.
"""

from __future__ import annotations

POLL_MS = 50
BUTTON_WORDS = ("&Yes", "&No", "&Cancel", "&OK")
# The X classes of Tk's message box, file dialogs and folder chooser.
MESSAGE_BOX, FILE_DIALOG, FOLDER_CHOOSER = "Dialog", "TkFDialog", "TkChooseDir"


def looked_up(widget, message_id: str) -> str:
    """What Tk's dialogs get for `message_id`: they ask msgcat from the ::tk namespace."""
    return widget.tk.call("namespace", "eval", "::tk", ("::msgcat::mc", message_id))


def rgb(widget, colour: str) -> tuple[int, int, int]:
    return widget.winfo_rgb(colour)


def dialog_facts(widget) -> dict:
    """The message box's button words and the background Tk gives a message box."""
    return {
        "words": {message_id: looked_up(widget, message_id) for message_id in BUTTON_WORDS},
        "background": rgb(widget, widget.tk.call("ttk::style", "lookup", ".", "-background")),
    }


def _descendants(widget, path: str = "."):
    for child in widget.tk.splitlist(widget.tk.call("winfo", "children", path)):
        yield child
        yield from _descendants(widget, child)


def _of_class(widget, path: str, widget_class: str) -> list[str]:
    return [child for child in _descendants(widget, path) if widget.tk.call("winfo", "class", child) == widget_class]


def texts(widget, dialog: str, widget_class: str) -> list[str]:
    """The texts of the dialog's ttk widgets of a class (TButton, TLabel), in the order made."""
    found = (str(widget.tk.call(path, "cget", "-text")) for path in _of_class(widget, dialog, widget_class))
    return [text for text in found if text]


def when_shown(widget, dialog_class: str, act) -> None:
    """Calls `act(dialog)` once a dialog of `dialog_class` is on screen."""

    def look():
        shown = [
            path
            for path in _descendants(widget)
            if widget.tk.call("winfo", "class", path) == dialog_class and widget.tk.call("winfo", "viewable", path)
        ]
        if not shown:
            widget.after(POLL_MS, look)
            return
        try:
            act(shown[-1])
        except BaseException:
            # The dialog would wait for an answer that never comes.
            widget.tk.call("destroy", shown[-1])
            raise

    widget.after(POLL_MS, look)


def press(widget, dialog: str, text: str, problems: list) -> None:
    """Presses the dialog's button that reads `text`; without one the dialog is closed, as its
    window's close button would, and the problem noted."""
    for button in _of_class(widget, dialog, "TButton"):
        if widget.tk.call(button, "cget", "-text") == text:
            widget.tk.call(button, "invoke")
            return
    problems.append(f"no button {text!r} in {dialog}: {texts(widget, dialog, 'TButton')}")
    widget.tk.call("destroy", dialog)


def type_into(widget, dialog: str, text: str) -> None:
    """Puts `text` into the dialog's one-line field, as typing it would. (The file list's frame is an
    entry too, holding the list.)"""
    (field,) = [
        entry for entry in _of_class(widget, dialog, "TEntry") if not widget.tk.call("winfo", "children", entry)
    ]
    widget.tk.call(field, "delete", 0, "end")
    widget.tk.call(field, "insert", 0, text)


def record_missing_words(widget) -> None:
    """From now on every word a dialog asks msgcat for and finds no translation of is noted; msgcat
    leaves mcunknown to the program for this."""
    widget.tk.eval(
        "set ::missing_dialog_words {}\n"
        "proc ::msgcat::mcunknown {locale source args} {\n"
        "    lappend ::missing_dialog_words $source\n"
        "    if {[llength $args]} {return [format $source {*}$args]}\n"
        "    return $source\n"
        "}"
    )


def missing_words(widget) -> list[str]:
    return list(widget.tk.splitlist(widget.tk.eval("set ::missing_dialog_words")))

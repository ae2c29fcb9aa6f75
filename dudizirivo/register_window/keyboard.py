"""customtkinter's buttons for the keyboard. They are drawn on canvases and take no focus: here Tab
reaches each one that is enabled, Enter or Space presses it, and a ring marks the one with the
focus."""

import tkinter

import customtkinter

FOCUS_RING_WIDTH = 2
ACTIVATING_KEYS = ("<Return>", "<KP_Enter>", "<space>")


def reach_by_keyboard(button: customtkinter.CTkButton, ring_colour: str) -> None:
    # The button's own frame takes the focus: customtkinter's configure and bind go to the parts
    # drawn inside it, so Tk's own are called.
    tkinter.Frame.configure(button, takefocus=lambda _name: int(button.cget("state") != tkinter.DISABLED))
    for key in ACTIVATING_KEYS:
        tkinter.Frame.bind(button, key, lambda _event: _press(button))
    unfocused = button.cget("border_width"), button.cget("border_color")
    tkinter.Frame.bind(
        button,
        "<FocusIn>",
        lambda _event: button.configure(border_width=FOCUS_RING_WIDTH, border_color=ring_colour),
    )
    tkinter.Frame.bind(
        button,
        "<FocusOut>",
        lambda _event: button.configure(border_width=unfocused[0], border_color=unfocused[1]),
    )


def _press(button: customtkinter.CTkButton) -> str:
    button.invoke()
    # A dialog's Enter means its main answer; Enter on another of its buttons must not reach it.
    return "break"


def reach_choice_by_keyboard(choice: customtkinter.CTkRadioButton, ring_colour: str, background: str) -> None:
    """A radio button the same way: Tab reaches it, Space chooses it (Enter stays the dialog's), and
    Tk's own focus highlight rings it, since it has no border of its own to light."""
    tkinter.Frame.configure(
        choice,
        takefocus=1,
        highlightthickness=FOCUS_RING_WIDTH,
        highlightcolor=ring_colour,
        highlightbackground=background,
    )
    tkinter.Frame.bind(choice, "<space>", lambda _event: choice.invoke())

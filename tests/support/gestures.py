"""What a user does to the widgets, played through Tk's own event bindings."""


def click(button):
    """Press and release the mouse on a CTkButton, as its bindings expect."""
    button.update()
    button._canvas.event_generate("<Enter>")
    button._canvas.event_generate("<ButtonRelease-1>")
    button.update()

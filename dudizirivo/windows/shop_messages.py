"""Telling the person at the counter something before or without the window: on standard error and,
where there is a screen, in a message box."""

import sys

MESSAGE_TITLE = "軟體提示"


def tell_the_shop(message: str) -> None:
    print(f"dudizirivo: {message}", file=sys.stderr)
    try:
        import tkinter
        from tkinter import messagebox

        from pelicanworks_model.dialog_language import install_dialog_language

        root = tkinter.Tk()
        root.withdraw()
        install_dialog_language(root)
        messagebox.showinfo(MESSAGE_TITLE, message, parent=root)
        root.destroy()
    except Exception:  # no screen or no Tk: standard error already carries the message
        pass

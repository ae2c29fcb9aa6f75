"""Small dark dialogs that wait for an answer: a text to type, a yes-or-no question, and the base
of the others (export_period.py)."""

from collections.abc import Callable

import customtkinter

from . import list_look, texts
from .keyboard import reach_by_keyboard

WRAP_PIXELS = 400


class Dialog(customtkinter.CTkToplevel):
    """A modal window over `master`; Escape or closing it answers None."""

    def __init__(self, master, title: str, message: str):
        super().__init__(master)
        self.title(title)
        self.resizable(False, False)
        self.transient(master)
        self.answer = None
        self.protocol("WM_DELETE_WINDOW", self.destroy)
        self.bind("<Escape>", lambda _event: self.destroy())
        customtkinter.CTkLabel(
            self, text=message, font=list_look.ui_font(), wraplength=WRAP_PIXELS, justify="left", anchor="w"
        ).grid(row=0, column=0, columnspan=2, sticky="w", padx=20, pady=(20, 10))
        self.grid_columnconfigure((0, 1), weight=1)

    def buttons(self, row: int, accept_text: str, cancel_text: str = texts.CANCEL) -> None:
        self.accept_button = customtkinter.CTkButton(
            self, text=accept_text, font=list_look.ui_font(), command=self.accept
        )
        self.accept_button.grid(row=row, column=0, padx=(20, 5), pady=(10, 20), sticky="ew")
        self.cancel_button = customtkinter.CTkButton(
            self,
            text=cancel_text,
            font=list_look.ui_font(),
            fg_color="transparent",
            border_width=1,
            command=self.destroy,
        )
        self.cancel_button.grid(row=row, column=1, padx=(5, 20), pady=(10, 20), sticky="ew")
        for button in (self.accept_button, self.cancel_button):
            reach_by_keyboard(button, list_look.focus_ring_colour())
        self.bind("<Return>", lambda _event: self.accept())

    def accept(self) -> None:
        raise NotImplementedError

    def wait(self, focus):
        self._place_over(self.master)
        # A window must be on screen before it can take the input grab.
        self.wait_visibility()
        self.grab_set()
        focus.focus_set()
        self.wait_window()
        return self.answer

    def _place_over(self, master) -> None:
        """Centred across the window it asks for, in its upper third."""
        self.update_idletasks()
        x = master.winfo_rootx() + (master.winfo_width() - self.winfo_reqwidth()) // 2
        y = master.winfo_rooty() + (master.winfo_height() - self.winfo_reqheight()) // 3
        self.geometry(f"+{max(x, 0)}+{max(y, 0)}")


class _TextDialog(Dialog):
    def __init__(self, master, title: str, message: str, accept_text: str, problem_of: Callable[[str], str | None]):
        super().__init__(master, title, message)
        self._problem_of = problem_of
        self.entry = customtkinter.CTkEntry(self, width=WRAP_PIXELS, font=list_look.ui_font())
        self.entry.grid(row=1, column=0, columnspan=2, padx=20, sticky="ew")
        self.hint = customtkinter.CTkLabel(self, text="", text_color=list_look.ERROR_COLOUR, font=list_look.ui_font())
        self.hint.grid(row=2, column=0, columnspan=2, padx=20, sticky="w")
        self.buttons(3, accept_text)

    def accept(self) -> None:
        text = self.entry.get().strip()
        problem = self._problem_of(text)
        if problem:
            self.hint.configure(text=problem)
            return
        self.answer = text
        self.destroy()


class _QuestionDialog(Dialog):
    def __init__(self, master, title: str, message: str, accept_text: str, cancel_text: str):
        super().__init__(master, title, message)
        self.buttons(1, accept_text, cancel_text)

    def accept(self) -> None:
        self.answer = True
        self.destroy()


def ask_text(
    master, title: str, message: str, *, accept_text: str, problem_of: Callable[[str], str | None]
) -> str | None:
    """The text typed (blanks around it dropped), or None when the user cancelled. A text for which
    `problem_of` gives a message is refused in the dialog with that message."""
    dialog = _TextDialog(master, title, message, accept_text, problem_of)
    return dialog.wait(dialog.entry)


def confirm(master, title: str, message: str, *, accept_text: str, cancel_text: str = texts.CANCEL) -> bool:
    dialog = _QuestionDialog(master, title, message, accept_text, cancel_text)
    return bool(dialog.wait(dialog))

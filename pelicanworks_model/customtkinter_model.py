"""Hands out the widget helper classes that the receipt window builds itself from."""

from .calendar_widget import CTkCalendar
from .entry_table import Entry_Table
from .set_button import Set_Button
from .set_table import Set_Table


class Customtkinter_Model:
    """Namespace object: the window module reaches every helper class through one instance."""

    Set_Table = Set_Table
    Set_Button = Set_Button
    Entry_Table = Entry_Table
    CTkCalendar = CTkCalendar

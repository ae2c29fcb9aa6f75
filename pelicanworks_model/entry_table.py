"""Grid of entry fields with a labelled header per column (the receipt's item table)."""

import uuid
from typing import NamedTuple

import customtkinter

from .change_only import ChangeOnlyStringVar
from .fonts import label_font
from .mirrored_entry import MirroredEntry

READ_ONLY_STATE = "disabled"
CELL_PADX = 8
CELL_PADY = 3
HEADER_TOP_PADY = 8
# The read-only column is set off from the typed ones by a darker field; CTkEntry keeps its text
# colour when disabled, so the text stays at full contrast.
READ_ONLY_FIELD_COLOUR = ("gray92", "gray14")


class ColumnRecord(NamedTuple):
    """What the table knows of a column; index 3 (`state`) tells whether it is read-only."""

    name: str
    width: int
    header: customtkinter.CTkLabel
    state: str
    entry_options: dict


class ReadOnlyCell(NamedTuple):
    """A field of a read-only column: element 0 takes the text to show, element 1 is the widget."""

    text: ChangeOnlyStringVar
    entry: customtkinter.CTkEntry

    def get(self):
        return self.text.get()


class Entry_Table:
    """Columns are declared with add_entry_name, rows are added with add_table."""

    def __init__(self, frame):
        self.frame = frame
        self.entry_name = {}
        self.entry = {}
        self.name_to_random_string = {}
        self._row_count = 0

    def add_entry_name(self, name, width, **options):
        """Declare the next column: header `name`, fields `width` px wide, `options` for every field."""
        if name in self.name_to_random_string:
            raise ValueError(f"a column headed {name!r} already exists")
        key = uuid.uuid4().hex
        column = len(self.entry_name)
        state = options.pop("state", "normal")
        header = customtkinter.CTkLabel(self.frame, text=name, font=label_font())
        header.grid(row=0, column=column, padx=CELL_PADX, pady=(HEADER_TOP_PADY, CELL_PADY))
        self.name_to_random_string[name] = key
        self.entry_name[key] = ColumnRecord(name, width, header, state, options)
        self.entry[key] = []
        # A column declared after add_table still gets a field in every existing row.
        for row in range(self._row_count):
            self._add_cell(key, column, row)

    def add_table(self, rows):
        """Add `rows` rows of fields under every declared column."""
        for row in range(self._row_count, self._row_count + rows):
            for column, key in enumerate(self.entry_name):
                self._add_cell(key, column, row)
        self._row_count += rows

    def get(self):
        """Texts of all fields: one list per column in declaration order, one text per row."""
        return [[cell.get() for cell in self.entry[key]] for key in self.entry_name]

    def column_texts(self, name):
        """Texts of the column headed `name`, one per row; KeyError when no column has that header."""
        return [cell.get() for cell in self.entry[self.name_to_random_string[name]]]

    def show_in_read_only_columns(self, texts):
        """Shows texts[row] in that row of every read-only column; rows past the end of `texts` show ""."""
        for key, record in self.entry_name.items():
            if record.state == READ_ONLY_STATE:
                for row, cell in enumerate(self.entry[key]):
                    cell.text.set(texts[row] if row < len(texts) else "")

    def _add_cell(self, key, column, row):
        record = self.entry_name[key]
        options = dict(record.entry_options)
        read_only = record.state == READ_ONLY_STATE
        if read_only:
            text = ChangeOnlyStringVar(self.frame)
            options = {"fg_color": READ_ONLY_FIELD_COLOUR, **options, "textvariable": text.variable}
        field_class = customtkinter.CTkEntry if read_only else MirroredEntry
        field = field_class(self.frame, width=record.width, state=record.state, **options)
        field.grid(row=row + 1, column=column, padx=CELL_PADX, pady=CELL_PADY)
        self.entry[key].append(ReadOnlyCell(text, field) if read_only else field)

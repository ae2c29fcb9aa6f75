"""Which file an export writes: the name given in the save dialog, in the type chosen there.

Tk's save dialog on X11 adds the chosen type's extension to a name without one, and asks before
it names an existing file, as long as no default extension is given (one given wins over the
type). The native dialogs of Windows and macOS take the default extension and change it with the
type themselves. Whatever a dialog leaves without an extension we write gets the chosen type's:
that file the dialog never asked about."""

from pathlib import Path, PurePath

from . import texts

# The extension of each type the dialog offers, by the name the dialog reports for it.
EXTENSIONS = {name: pattern.lstrip("*") for name, pattern in texts.EXPORT_FILE_TYPES}
FIRST_TYPE = texts.EXPORT_FILE_TYPES[0][0]
NATIVE_DIALOG_SYSTEMS = ("win32", "aqua")


def dialog_options(windowing_system: str) -> dict:
    """The save dialog's options that differ by platform (`tk windowingsystem`)."""
    if windowing_system in NATIVE_DIALOG_SYSTEMS:
        return {"defaultextension": EXTENSIONS[FIRST_TYPE]}
    return {}


def export_path(chosen: str, chosen_type: str) -> Path:
    """The file to write for the dialog's answer `chosen` with the type named `chosen_type`."""
    path = Path(chosen)
    if path.suffix.lower() in EXTENSIONS.values():
        return path
    return path.with_name(path.name + EXTENSIONS.get(chosen_type, EXTENSIONS[FIRST_TYPE]))


def needs_asking(chosen: str, path: PurePath) -> bool:
    """Whether writing `path` replaces a file the dialog did not ask about."""
    return path != Path(chosen) and Path(path).exists()

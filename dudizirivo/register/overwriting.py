"""Files the command line writes for the shop (a backup, a month's export) replace an existing file
only when asked to."""

from pathlib import Path

from .refusals import ActionRefused

FORCE_OPTION = "--force"


def refuse_to_overwrite(path: Path, force: bool) -> None:
    """Refused in the shop's words when `path` exists and `force` was not given."""
    if Path(path).exists() and not force:
        raise ActionRefused(f"檔案 {path} 已經存在。要覆蓋它，請加上 {FORCE_OPTION}。")

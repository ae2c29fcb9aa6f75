"""Whether a chosen stamp image can be printed, and its thumbnail."""

from pathlib import Path

from PIL import Image, UnidentifiedImageError

THUMBNAIL_SIZE = (72, 72)
# Shown in the stamp's small preview, so broken into short lines.
UNUSABLE_MESSAGE = "無法讀取這個圖檔，\n請選 PNG 圖檔；\n它不會被儲存。"
MISSING_MESSAGE = "找不到這個圖檔；\n它不會被儲存。"


def stamp_thumbnail(path: Path) -> Image.Image:
    """A small copy of the image at `path`; ValueError with the shop's message when the receipt
    could not use it (the renderer reads PNG only)."""
    if not path.is_file():
        raise ValueError(MISSING_MESSAGE)
    try:
        with Image.open(path) as image:
            if image.format != "PNG":
                raise ValueError(UNUSABLE_MESSAGE)
            image.load()
            thumbnail = image.convert("RGBA")
    except (OSError, UnidentifiedImageError, Image.DecompressionBombError) as error:
        raise ValueError(UNUSABLE_MESSAGE) from error
    thumbnail.thumbnail(THUMBNAIL_SIZE)
    return thumbnail

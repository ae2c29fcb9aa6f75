"""The live sample receipt beside the form, drawn by the receipt renderer into memory and redrawn
a moment after typing stops (drawing on every key would make typing lag)."""

import io

import customtkinter
from PIL import Image

from .form_look import hint_font
from .sample_receipt import SAMPLE_NUMBER, sample_job

REDRAW_DELAY_MS = 150
# Drawn at the size it is shown (A5 landscape is 595.28 points wide): nothing to scale afterwards.
PREVIEW_DPI = 68
NO_PREVIEW_MESSAGE = "無法顯示預覽：{reason}"


class PreviewPane(customtkinter.CTkFrame):
    def __init__(self, master, render_preview_png, seller_values):
        """`seller_values()` gives the seller dict as typed; `render_preview_png` is the renderer's."""
        super().__init__(master, fg_color="transparent")
        self._render, self._seller_values = render_preview_png, seller_values
        self._job = sample_job()
        self._pending = None
        self.drawn = 0  # how many previews were drawn: the tests and the benchmark wait on it
        self.image = None  # the sample receipt last drawn
        self.image_label = customtkinter.CTkLabel(self, text="", font=hint_font())
        self.image_label.pack(fill="both", expand=True)

    def redraw_soon(self) -> None:
        if self._pending is not None:
            self.after_cancel(self._pending)
        self._pending = self.after(REDRAW_DELAY_MS, self.redraw)

    def redraw(self) -> None:
        self._pending = None
        try:
            self.image = preview_image(self._render(self._job, SAMPLE_NUMBER, self._seller_values(), PREVIEW_DPI))
        except RuntimeError as error:
            # No font that can show Chinese: the form still works; the reason is shown instead.
            self.image_label.configure(image=None, text=NO_PREVIEW_MESSAGE.format(reason=error))
            return
        self._shown = customtkinter.CTkImage(light_image=self.image, dark_image=self.image, size=self.image.size)
        self.image_label.configure(image=self._shown, text="")
        self.drawn += 1


def preview_image(png: bytes) -> Image.Image:
    with Image.open(io.BytesIO(png)) as image:
        return image.convert("RGB")

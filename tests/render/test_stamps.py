"""The red stamps appear in the preview exactly when the job asks for them."""

import pytest
from PIL import Image, ImageDraw

from dudizirivo.receipts.receipt_contract import WARNING_STAMP_IMAGE_UNUSABLE

from .receipts import SELLER, pixels, receipt_job, stamp_red_pixels

TEMPLATES = ["一般格式", "貓咪格式"]


def red_pixels(renderer, folder, template, exempt_stamp, owner_stamp, seller=SELLER):
    png = folder / f"{template}-{exempt_stamp}-{owner_stamp}.png"
    job = receipt_job(template, exempt_stamp=exempt_stamp, owner_stamp=owner_stamp)
    warnings = renderer.render_receipt(job, "115-000200", seller, str(folder / "r.pdf"), str(png))
    return stamp_red_pixels(png), warnings


@pytest.mark.parametrize("template", TEMPLATES)
def test_red_appears_exactly_for_the_stamps_asked_for(renderer, tmp_path, template):
    counts = {
        flags: red_pixels(renderer, tmp_path, template, *flags)[0]
        for flags in [(False, False), (True, False), (False, True), (True, True)]
    }
    assert counts[(False, False)] == 0
    assert counts[(True, False)] > 0 and counts[(False, True)] > 0
    # The two stamps sit apart, so both together are the two alone added up.
    assert counts[(True, True)] == pytest.approx(counts[(True, False)] + counts[(False, True)], rel=0.02)


def test_shop_images_replace_the_drawn_stamps(renderer, tmp_path):
    blue_stamp = tmp_path / "stamp.png"
    image = Image.new("RGBA", (240, 160), (0, 0, 0, 0))
    ImageDraw.Draw(image).rectangle((8, 8, 232, 152), outline=(20, 40, 200, 255), width=10)
    image.save(blue_stamp)
    seller = dict(SELLER, exempt_stamp_image=str(blue_stamp), owner_stamp_image=str(blue_stamp))
    red, warnings = red_pixels(renderer, tmp_path, "一般格式", True, True, seller)
    assert red == 0 and warnings == []
    assert any(b > 150 and r < 80 for r, g, b in pixels(tmp_path / "一般格式-True-True.png"))


@pytest.mark.parametrize("content", [None, b"not a png"], ids=["missing", "not_png"])
def test_unreadable_shop_image_falls_back_to_the_drawn_stamp(renderer, tmp_path, content):
    image = tmp_path / "stamp.png"
    if content is not None:
        image.write_bytes(content)
    seller = dict(SELLER, exempt_stamp_image=str(image))
    red, warnings = red_pixels(renderer, tmp_path, "一般格式", True, False, seller)
    assert red > 0
    [(code, message)] = warnings
    assert code == WARNING_STAMP_IMAGE_UNUSABLE and str(image) in message and "drawn stamp" in message

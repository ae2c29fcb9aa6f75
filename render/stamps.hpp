#pragma once
// The red stamps of a receipt: the 免用統一發票專用章 and the owner's seal,
// drawn from the seller's details or taken from the shop's own images.

#include <cairo.h>

#include <string>

#include "receipt_request.hpp"
#include "text_painter.hpp"

namespace render {

// A rectangular stamp: 免用統一發票專用章 over the shop's name, its number
// (under `number_label`), owner and address, filling `box`. Returns false when
// some of it had to be cut.
bool draw_exempt_stamp(cairo_t* cr, const TextPainter& text, const Theme& theme, const SellerDetails& seller,
                       const std::string& number_label, Box box);

// A square seal of the owner's name, read from the right column downwards as
// seals are, centred in `box`.
void draw_owner_seal(cairo_t* cr, const TextPainter& text, const Theme& theme, const std::string& owner, Box box);

// The shop's own stamp image, scaled to fit `box` and centred in it.
void draw_stamp_image(cairo_t* cr, cairo_surface_t* image, Box box);

}  // namespace render

#pragma once
// Fonts and colours of the two receipt templates.

#include <pango/pango.h>

#include "receipt_request.hpp"

namespace render {

struct Rgb {
  double r;
  double g;
  double b;
};

struct FontRole {
  const char* families;  // Pango family list: each character comes from the first family that has it
  PangoWeight weight;
};

struct Theme {
  FontRole body;
  FontRole heading;
  Rgb ink;          // text
  Rgb muted;        // labels and small print
  Rgb rule;         // table lines and frames
  Rgb header_fill;  // background of the table header
  bool cat_decoration;
};

// The one red of every stamp and seal, also what tests look for in previews;
// nothing else on a receipt may come near it.
inline constexpr Rgb kStampRed = {0.82, 0.09, 0.13};

const Theme& theme_for(ReceiptTemplate template_kind);

}  // namespace render

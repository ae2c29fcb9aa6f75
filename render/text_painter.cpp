#include "text_painter.hpp"

#include <pango/pangocairo.h>

#include <algorithm>

#include "cairo_handles.hpp"

namespace render {
namespace {

// Wrapped text is shrunk in these steps, down to this fraction of its size.
constexpr double kWrapStep = 0.9;
constexpr double kWrapFloorScale = 0.35;
// Shrinking to exactly the box's width can miss it by a rounding error.
constexpr double kShrinkMargin = 0.995;
// Two lines sit this far apart, in ems, whatever the font's own line height:
// cwTeXMing's is 1.0, which makes the lines touch, Noto CJK's 1.45, which
// leaves the low rows of a full page only a tiny size.
constexpr double kTwoLineHeight = 1.2;
constexpr int kTwoLines = -2;  // a negative layout height counts lines

// `line_height` in ems; 0 keeps the font's own.
void set_size(PangoLayout* layout, const TextStyle& style, double size, double line_height = 0) {
  PangoFontDescription* description = pango_font_description_from_string(style.font.families);
  pango_font_description_set_weight(description, style.font.weight);
  pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  PangoAttrList* attributes = pango_attr_list_new();
  if (style.letter_spacing != 0) {
    pango_attr_list_insert(attributes, pango_attr_letter_spacing_new(
                                           static_cast<int>(style.letter_spacing * size / style.size * PANGO_SCALE)));
  }
  if (line_height != 0) {
    pango_attr_list_insert(attributes,
                           pango_attr_line_height_new_absolute(static_cast<int>(line_height * size * PANGO_SCALE)));
  }
  pango_layout_set_attributes(layout, attributes);
  pango_attr_list_unref(attributes);
}

// Pango measures in 32-bit units, which a pasted text of some hundred thousand
// characters overflows: it would then seem to fit and be drawn across the
// page. No box shows more than a few thousand characters, so the rest is cut
// off before layout (at a character boundary) and ellipsized as usual.
constexpr std::size_t kMaxLaidOutBytes = 40000;

std::string_view laid_out_part(std::string_view text) {
  if (text.size() <= kMaxLaidOutBytes) {
    return text;
  }
  std::size_t end = kMaxLaidOutBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
    --end;
  }
  return text.substr(0, end);
}

PangoLayoutPtr make_layout(PangoContext* context, std::string_view text, const TextStyle& style) {
  PangoLayoutPtr layout(pango_layout_new(context));
  const std::string_view part = laid_out_part(text);
  pango_layout_set_text(layout.get(), part.data(), static_cast<int>(part.size()));
  set_size(layout.get(), style, style.size);
  return layout;
}

struct Extent {
  double width;
  double height;
};

Extent extent_of(PangoLayout* layout) {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  return {static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
}

PangoAlignment pango_alignment(Align align) {
  switch (align) {
    case Align::kCenter:
      return PANGO_ALIGN_CENTER;
    case Align::kEnd:
      return PANGO_ALIGN_RIGHT;
    case Align::kStart:
      break;
  }
  return PANGO_ALIGN_LEFT;
}

// Gives the layout the box's width, so that Pango aligns, wraps or
// ellipsizes it there.
void fix_width(PangoLayout* layout, const Box& box, Align align) {
  pango_layout_set_width(layout, static_cast<int>(box.width * PANGO_SCALE));
  pango_layout_set_alignment(layout, pango_alignment(align));
}

// Wraps onto as many lines as the box's height holds once shrunk, down to
// kWrapFloorScale; beyond that the last line ends in …. Returns false then.
bool wrap(PangoLayout* layout, const TextStyle& style, double size, const Box& box) {
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  while (extent_of(layout).height > box.height && size > style.size * kWrapFloorScale) {
    size *= kWrapStep;
    set_size(layout, style, size);
  }
  if (extent_of(layout).height <= box.height) {
    return true;
  }
  pango_layout_set_height(layout, static_cast<int>(box.height * PANGO_SCALE));
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  return false;
}

// Sets the text on two lines at the largest size at which both fit the box's
// height, or on one line at `one_line` when that is larger. Chinese breaks
// between any two characters, Latin at spaces where it can. Returns false when
// the second line had to end in ….
bool fit_two_lines(PangoLayout* layout, const TextStyle& style, const Box& box, Align align, double one_line) {
  fix_width(layout, box, align);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_height(layout, kTwoLines);
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  set_size(layout, style, style.size, kTwoLineHeight);
  // One line does not hold the text at the style's size, so this is two lines' height.
  const double two_lines = style.size * kShrinkMargin * box.height / extent_of(layout).height;
  double size = std::min(style.size, std::max(one_line, two_lines));
  set_size(layout, style, size, kTwoLineHeight);
  // Rounding can leave the lines a hair too high; a box too low for two lines
  // even at the smallest size gets what it holds.
  while (extent_of(layout).height > box.height && size > style.size * kWrapFloorScale) {
    size *= kWrapStep;
    set_size(layout, style, size, kTwoLineHeight);
  }
  if (extent_of(layout).height > box.height) {
    pango_layout_set_height(layout, static_cast<int>(box.height * PANGO_SCALE));
  }
  return pango_layout_is_ellipsized(layout) == FALSE;
}

}  // namespace

double TextPainter::width(std::string_view text, const TextStyle& style) const {
  return extent_of(make_layout(context_, text, style).get()).width;
}

bool TextPainter::draw(cairo_t* cr, std::string_view text, const TextStyle& style, Box box, Align align,
                       Overflow overflow) const {
  PangoLayoutPtr layout = make_layout(context_, text, style);
  PangoLayout* l = layout.get();
  if (overflow == Overflow::kTwoLines) {
    // A pasted line break shows as a mark instead of starting lines of its own.
    pango_layout_set_single_paragraph_mode(l, TRUE);
  }
  bool complete = true;
  const double full_width = extent_of(l).width;
  if (full_width > box.width) {
    const double one_line = style.size * kShrinkMargin * box.width / full_width;
    if (overflow == Overflow::kTwoLines) {
      complete = fit_two_lines(l, style, box, align, one_line);
    } else {
      const double size = std::max(one_line, style.size * kMinScale);
      set_size(l, style, size);
      if (extent_of(l).width > box.width) {
        fix_width(l, box, align);
        if (overflow == Overflow::kEllipsize) {
          pango_layout_set_ellipsize(l, PANGO_ELLIPSIZE_END);
          complete = false;
        } else {
          complete = wrap(l, style, size, box);
        }
      }
    }
  }
  const Extent extent = extent_of(l);

  double x = box.x;
  if (pango_layout_get_width(l) < 0) {
    if (align == Align::kCenter) {
      x += (box.width - extent.width) / 2;
    } else if (align == Align::kEnd) {
      x += box.width - extent.width;
    }
  }
  cairo_set_source_rgb(cr, style.color.r, style.color.g, style.color.b);
  cairo_move_to(cr, x, box.y + (box.height - extent.height) / 2);
  pango_cairo_show_layout(cr, l);
  return complete;
}

}  // namespace render

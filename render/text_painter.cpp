#include "text_painter.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

namespace render {
namespace {

// Wrapped text is shrunk in these steps, down to this fraction of its size.
constexpr double kWrapStep = 0.9;
constexpr double kWrapFloorScale = 0.35;
// Shrinking to exactly the box's width can miss it by a rounding error.
constexpr double kShrinkMargin = 0.995;

struct LayoutDeleter {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

void set_size(PangoLayout* layout, const TextStyle& style, double size) {
  PangoFontDescription* description = pango_font_description_from_string(style.font.families);
  pango_font_description_set_weight(description, style.font.weight);
  pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  if (style.letter_spacing != 0) {
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_letter_spacing_new(
                                           static_cast<int>(style.letter_spacing * size / style.size * PANGO_SCALE)));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
  }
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

LayoutPtr make_layout(PangoContext* context, std::string_view text, const TextStyle& style) {
  LayoutPtr layout(pango_layout_new(context));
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
    case Align::Center:
      return PANGO_ALIGN_CENTER;
    case Align::End:
      return PANGO_ALIGN_RIGHT;
    case Align::Start:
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

}  // namespace

double TextPainter::width(std::string_view text, const TextStyle& style) const {
  return extent_of(make_layout(context_, text, style).get()).width;
}

bool TextPainter::draw(cairo_t* cr, std::string_view text, const TextStyle& style, Box box, Align align,
                       Overflow overflow) const {
  LayoutPtr layout = make_layout(context_, text, style);
  PangoLayout* l = layout.get();
  bool complete = true;
  Extent extent = extent_of(l);
  if (extent.width > box.width) {
    const double size = std::max(style.size * kShrinkMargin * box.width / extent.width, style.size * kMinScale);
    set_size(l, style, size);
    extent = extent_of(l);
    if (extent.width > box.width) {
      fix_width(l, box, align);
      if (overflow == Overflow::Ellipsize) {
        pango_layout_set_ellipsize(l, PANGO_ELLIPSIZE_END);
        complete = false;
      } else {
        pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
        double wrapped_size = size;
        while (extent_of(l).height > box.height && wrapped_size > style.size * kWrapFloorScale) {
          wrapped_size *= kWrapStep;
          set_size(l, style, wrapped_size);
        }
        if (extent_of(l).height > box.height) {
          pango_layout_set_height(l, static_cast<int>(box.height * PANGO_SCALE));
          pango_layout_set_ellipsize(l, PANGO_ELLIPSIZE_END);
          complete = false;
        }
      }
      extent = extent_of(l);
    }
  }

  double x = box.x;
  if (pango_layout_get_width(l) < 0) {
    if (align == Align::Center) {
      x += (box.width - extent.width) / 2;
    } else if (align == Align::End) {
      x += box.width - extent.width;
    }
  }
  cairo_set_source_rgb(cr, style.color.r, style.color.g, style.color.b);
  cairo_move_to(cr, x, box.y + (box.height - extent.height) / 2);
  pango_cairo_show_layout(cr, l);
  return complete;
}

}  // namespace render

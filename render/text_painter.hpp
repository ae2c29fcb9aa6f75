#pragma once
// Text set with Pango inside a box of the page, kept inside it whatever its
// length.

#include <cairo.h>
#include <pango/pango.h>

#include <string_view>

#include "theme.hpp"

namespace render {

struct TextStyle {
  FontRole font;
  double size;  // points
  Rgb color;
  double letter_spacing = 0;  // points
};

// A rectangle of the page in points, y downwards.
struct Box {
  double x;
  double y;
  double width;
  double height;
};

enum class Align { kStart, kCenter, kEnd };

// What happens to text still too wide once shrunk as far as it may be.
enum class Overflow {
  kEllipsize,  // one line ending in …
  kTwoLines,   // a second line at the size both fit the box's height, the second ending in …
  kWrap,       // more lines, shrunk further until they fit the box's height
};

class TextPainter {
 public:
  // `context` holds the language and font options of the whole receipt.
  explicit TextPainter(PangoContext* context) : context_(context) {}

  // Draws `text` vertically centred in `box`. Too wide, it is first shrunk
  // down to kMinScale of its size and then treated by `overflow`; TwoLines
  // takes two lines instead as soon as they are the larger size. Returns false
  // when the text could not be shown in full.
  bool draw(cairo_t* cr, std::string_view text, const TextStyle& style, Box box, Align align,
            Overflow overflow = Overflow::kEllipsize) const;

  // Width in points of `text` on one line.
  double width(std::string_view text, const TextStyle& style) const;

  static constexpr double kMinScale = 0.7;

 private:
  PangoContext* context_;
};

}  // namespace render

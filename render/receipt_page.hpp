#pragma once
// The one drawing routine of a receipt page, used for the PDF and the preview.

#include <cairo.h>

#include <string>
#include <vector>

#include "page_plan.hpp"
#include "receipt_view.hpp"
#include "stamp_images.hpp"
#include "text_painter.hpp"

namespace render {

// A5 landscape, in points.
inline constexpr double kPageWidth = 595.28;
inline constexpr double kPageHeight = 419.53;

struct PageSet {
  const ReceiptView& view;
  const Theme& theme;
  const TextPainter& text;
  const StampImages& images;
  std::vector<PagePlan> pages;
};

// Draws page `index` of the receipt on `cr`, whose user space is the page in
// points. Adds a note to `cut` for every text that could not be printed in full.
void draw_receipt_page(cairo_t* cr, const PageSet& set, std::size_t index, Warnings& cut);

}  // namespace render

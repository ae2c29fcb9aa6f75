#pragma once
// The shop's own stamp images, read before drawing.

#include <string>
#include <vector>

#include "cairo_handles.hpp"
#include "receipt_view.hpp"

namespace render {

struct StampImages {
  SurfacePtr exempt;  // null: draw the stamp
  SurfacePtr owner;   // null: draw the seal
};

// Reads the images of the stamps the receipt shows. An image that cannot be
// read is left out with a warning, and the drawn stamp takes its place.
StampImages load_stamp_images(const ReceiptView& view, Warnings& warnings);

}  // namespace render

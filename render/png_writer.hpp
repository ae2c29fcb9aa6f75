#pragma once
// PNG encoding of the preview, tuned for speed: a receipt is mostly white
// paper, which compresses well even at zlib's fastest settings.

#include <cairo.h>

#include <string>

namespace render {

// `image` (CAIRO_FORMAT_RGB24) as an 8-bit RGB PNG that records `dpi` as its
// resolution. Throws std::runtime_error when zlib fails.
std::string encode_png(cairo_surface_t* image, double dpi);

}  // namespace render

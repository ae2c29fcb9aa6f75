/*
 * Loads the seller's own stamp PNGs into cairo image surfaces before drawing. It loads only the
 * stamps the receipt shows and only those with an image path. Each file is read whole into memory
 * and fed to cairo through a stream callback that copies from a shrinking view of those bytes. A
 * read error or an undecodable PNG adds a kStampImageUnusable warning and leaves that surface
 * null, which tells the drawing code to draw the stamp instead.
 */
#include "stamp_images.hpp"

#include <cstring>
#include <string_view>
#include <system_error>

#include "file_streams.hpp"

namespace render {
namespace {

struct PngBytes {
  std::string_view rest;
};

cairo_status_t read_png_bytes(void* closure, unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<PngBytes*>(closure);
  // Fewer bytes left than cairo asks for means the PNG is truncated, so this reports a read error
  // instead of a short read.
  if (bytes->rest.size() < length) {
    return CAIRO_STATUS_READ_ERROR;
  }
  std::memcpy(data, bytes->rest.data(), length);
  bytes->rest.remove_prefix(length);
  return CAIRO_STATUS_SUCCESS;
}

SurfacePtr load_png(const std::string& path, const char* what, Warnings& warnings) {
  std::string reason;
  try {
    const std::string content = read_file(path);
    PngBytes bytes{content};
    SurfacePtr image(cairo_image_surface_create_from_png_stream(read_png_bytes, &bytes));
    // On failure cairo returns a surface in an error state, not null, so its status decides.
    if (cairo_surface_status(image.get()) == CAIRO_STATUS_SUCCESS) {
      return image;
    }
    reason = "not a readable PNG: " + std::string(cairo_status_to_string(cairo_surface_status(image.get())));
  } catch (const std::system_error& error) {
    reason = error.code().message();  // the path is in the warning already
  }
  warnings.push_back({warning_code::kStampImageUnusable, std::string(what) + " image " + path + " could not be used (" +
                                                             reason + "); the drawn stamp is printed instead"});
  return nullptr;
}

}  // namespace

StampImages load_stamp_images(const ReceiptView& view, Warnings& warnings) {
  StampImages images;
  if (view.show_exempt_stamp && !view.seller.exempt_stamp_image.empty()) {
    images.exempt = load_png(view.seller.exempt_stamp_image, "exempt stamp", warnings);
  }
  if (view.show_owner_stamp && !view.seller.owner_stamp_image.empty()) {
    images.owner = load_png(view.seller.owner_stamp_image, "owner stamp", warnings);
  }
  return images;
}

}  // namespace render

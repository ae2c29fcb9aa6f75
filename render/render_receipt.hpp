#pragma once
// A receipt as a PDF and, when asked, a PNG preview, both from one drawing
// routine.

#include <string>
#include <vector>

#include "receipt_request.hpp"
#include "warnings.hpp"

namespace render {

// Resolution of the PNG preview: sharp enough to read every line on screen,
// small enough to encode in a few milliseconds.
inline constexpr double kPreviewDpi = 120;

// Writes the receipt of `request` and returns the warnings about it (a buyer's
// 統一編號 that fails its check, a stamp image that could not be read, a
// missing font, text that had to be cut). Throws
// std::filesystem::filesystem_error (the errno and the file) when the PDF or
// the PNG cannot be written, and NoFontForText (font_check.hpp) when no
// installed font can show the receipt's Chinese. Safe to call from several
// threads; each thread keeps its own font map, so a thread that renders again
// finds its fonts loaded.
Warnings render_receipt(const RenderRequest& request);

// The PNG preview of the receipt of `request` (its paths unused) at `dpi`, in
// memory: the set-up window's live sample, drawn at the size it is shown.
// Throws NoFontForText when no installed font can show Chinese.
std::string render_preview_png(const RenderRequest& request, double dpi);

}  // namespace render

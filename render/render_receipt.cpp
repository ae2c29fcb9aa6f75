#include "render_receipt.hpp"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <future>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "cairo_handles.hpp"
#include "file_streams.hpp"
#include "font_check.hpp"
#include "png_writer.hpp"
#include "receipt_page.hpp"

namespace render {
namespace {

// Characters that every receipt prints, for checking that some font has them.
constexpr std::string_view kChineseSample = "免用統一發票收據";

// Space between the pages of a preview of a longer receipt, in pixels.
constexpr int kPreviewPageGap = 12;
constexpr double kPreviewGapGrey = 0.8;

// One context for the PDF and the preview: the same language, font options
// and resolution, so that both get the same line breaks and positions.
PangoContextPtr receipt_context(PangoFontMap* font_map) {
  PangoContextPtr context(pango_font_map_create_context(font_map));
  pango_context_set_language(context.get(), pango_language_from_string("zh-tw"));
  pango_cairo_context_set_resolution(context.get(), 72);  // one Pango point is one unit of the page
  // At that resolution whole-unit glyph positions would be whole points: far too coarse.
  pango_context_set_round_glyph_positions(context.get(), FALSE);
  cairo_font_options_t* options = cairo_font_options_create();
  // Glyph positions must not depend on the output's resolution.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context.get(), options);
  cairo_font_options_destroy(options);
  return context;
}

// Cairo only hears that a write failed; the file keeps the system's reason (a
// full disk, say) for close() to throw.
cairo_status_t write_to_file(void* closure, const unsigned char* data, unsigned int length) {
  auto* file = static_cast<OutputFile*>(closure);
  const bool written = file->write(std::string_view(reinterpret_cast<const char*>(data), length));
  return written ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

void write_pdf(const PageSet& set, OutputFile& file, Warnings& warnings) {
  SurfacePtr surface(cairo_pdf_surface_create_for_stream(write_to_file, &file, kPageWidth, kPageHeight));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE,
                                 ("免用統一發票收據 No. " + set.view.number).c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "dudizirivo");
  ContextPtr cr(cairo_create(surface.get()));
  for (std::size_t page = 0; page < set.pages.size(); ++page) {
    draw_receipt_page(cr.get(), set, page, warnings);
    cairo_show_page(cr.get());
  }
  cr.reset();
  cairo_surface_finish(surface.get());
  file.close();  // a failed write throws here, with its errno
  const cairo_status_t status = cairo_surface_status(surface.get());
  if (status != CAIRO_STATUS_SUCCESS) {
    file.fail(cairo_status_to_string(status));
  }
}

// The pages one under the other, at `dpi`.
SurfacePtr draw_preview(const PageSet& set, double dpi) {
  const double scale = dpi / 72;
  const int page_width = static_cast<int>(std::ceil(kPageWidth * scale));
  const int page_height = static_cast<int>(std::ceil(kPageHeight * scale));
  const int pages = static_cast<int>(set.pages.size());
  SurfacePtr image(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, page_width, pages * page_height + (pages - 1) * kPreviewPageGap));
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot make the PNG preview: " +
                             std::string(cairo_status_to_string(cairo_surface_status(image.get()))));
  }
  ContextPtr cr(cairo_create(image.get()));
  cairo_set_source_rgb(cr.get(), kPreviewGapGrey, kPreviewGapGrey, kPreviewGapGrey);
  cairo_paint(cr.get());
  Warnings already_reported;
  for (int page = 0; page < pages; ++page) {
    cairo_save(cr.get());
    cairo_translate(cr.get(), 0, page * (page_height + kPreviewPageGap));
    cairo_rectangle(cr.get(), 0, 0, page_width, page_height);
    cairo_clip(cr.get());
    cairo_scale(cr.get(), scale, scale);
    draw_receipt_page(cr.get(), set, static_cast<std::size_t>(page), already_reported);
    cairo_restore(cr.get());
  }
  return image;
}

// Without a font for Chinese every character would come out as an empty box;
// such a receipt is refused, so that its job is kept until fonts are installed.
void require_chinese_fonts(PangoContext* context, const Theme& theme) {
  for (const FontRole* role : {&theme.body, &theme.heading}) {
    if (!families_cover(context, role->families, kChineseSample)) {
      throw NoFontForText(std::string("no installed font can show the receipt's Chinese text (looked for ") +
                          role->families + "); install one of these fonts");
    }
  }
}

// Everything the pages are drawn from, for one receipt: its texts, fonts and
// stamp images, with the warnings met while gathering them.
class ReceiptDrawing {
 public:
  explicit ReceiptDrawing(const RenderRequest& request)
      : view_(make_receipt_view(request)),
        warnings_(view_.warnings),
        theme_(theme_for(view_.template_kind)),
        context_(receipt_context(pango_cairo_font_map_get_default())),  // per thread, owned by Pango
        text_(context_.get()) {
    require_chinese_fonts(context_.get(), theme_);
    if (view_.template_kind == ReceiptTemplate::kCat) {
      const std::string_view family = first_family(theme_.body.families);
      if (!family_installed(pango_cairo_font_map_get_default(), family)) {
        warnings_.push_back({warning_code::kSimheiMissing, std::string(family) +
                                                               " is not installed; the 貓咪格式 receipt is set in " +
                                                               std::string(fallback_families(theme_.body.families))});
      }
    }
    images_ = load_stamp_images(view_, warnings_);
  }

  PageSet pages() const { return {view_, theme_, text_, images_, plan_pages(view_.rows.size())}; }
  Warnings& warnings() { return warnings_; }

 private:
  ReceiptView view_;
  Warnings warnings_;
  const Theme& theme_;
  PangoContextPtr context_;
  TextPainter text_;
  StampImages images_;
};

}  // namespace

Warnings render_receipt(const RenderRequest& request) {
  // Both files are opened before any drawing, so that a folder that cannot be
  // written fails fast and leaves nothing behind.
  OutputFile pdf_file(request.pdf_path, "PDF");
  std::optional<OutputFile> png_file;
  if (request.png_path) {
    png_file.emplace(*request.png_path, "PNG preview");
  }
  ReceiptDrawing drawing(request);
  const PageSet set = drawing.pages();

  // The preview is drawn here, where Pango is, and then compressed on a
  // second thread while this one writes the PDF: the two take about as long.
  SurfacePtr preview;
  std::future<void> encoding;
  if (png_file) {
    preview = draw_preview(set, kPreviewDpi);
    encoding = std::async(std::launch::async, [&png_file, &preview] {
      png_file->write(encode_png(preview.get(), kPreviewDpi));
      png_file->close();
    });
  }
  write_pdf(set, pdf_file, drawing.warnings());
  if (encoding.valid()) {
    encoding.get();
    png_file->keep();
  }
  pdf_file.keep();
  return drawing.warnings();
}

std::string render_preview_png(const RenderRequest& request, double dpi) {
  ReceiptDrawing drawing(request);
  const SurfacePtr preview = draw_preview(drawing.pages(), dpi);
  return encode_png(preview.get(), dpi);
}

}  // namespace render

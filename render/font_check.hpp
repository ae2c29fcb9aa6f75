#pragma once
// Whether a font family is installed, as the renderer's own font map sees it.

#include <pango/pango.h>

#include <stdexcept>
#include <string_view>

namespace render {

// No installed font, nor any Pango falls back to, can show a text the receipt
// must print: the receipt would come out as empty boxes, so it is refused.
class NoFontForText : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// True when `font_map` lists `family` (letter case ignored).
bool family_installed(PangoFontMap* font_map, std::string_view family);

// True when `families` (a Pango family list), or what Pango falls back to,
// has a glyph for every character of `text`.
bool families_cover(PangoContext* context, const char* families, std::string_view text);

// The first name of a Pango family list such as "SimHei, Noto Sans CJK TC".
std::string_view first_family(std::string_view families);

// The rest of such a list, the families used when the first is missing.
std::string_view fallback_families(std::string_view families);

}  // namespace render

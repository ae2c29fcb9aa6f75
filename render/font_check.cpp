/*
 * Answers font questions against a Pango font map or context. family_installed scans the listed
 * family names ignoring letter case, and families_cover lays out the text and counts the glyphs
 * Pango could not find. first_family and fallback_families split a comma-separated family list
 * into its head and tail, trimming the spaces next to the comma.
 */
#include "font_check.hpp"

#include <glib.h>

#include <string>

#include "cairo_handles.hpp"

namespace render {

bool family_installed(PangoFontMap* font_map, std::string_view family) {
  PangoFontFamily** families = nullptr;
  int count = 0;
  pango_font_map_list_families(font_map, &families, &count);
  const std::string wanted(family);
  bool found = false;
  for (int i = 0; i < count && !found; ++i) {
    found = g_ascii_strcasecmp(pango_font_family_get_name(families[i]), wanted.c_str()) == 0;
  }
  // Only the array is freed here; the family objects in it belong to the font map.
  g_free(families);
  return found;
}

bool families_cover(PangoContext* context, const char* families, std::string_view text) {
  const PangoLayoutPtr layout(pango_layout_new(context));
  PangoFontDescription* description = pango_font_description_from_string(families);
  pango_layout_set_font_description(layout.get(), description);
  pango_font_description_free(description);
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
  return pango_layout_get_unknown_glyphs_count(layout.get()) == 0;
}

std::string_view first_family(std::string_view families) {
  const auto end = families.find(',');
  std::string_view first = families.substr(0, end);
  while (!first.empty() && first.back() == ' ') {
    first.remove_suffix(1);
  }
  return first;
}

std::string_view fallback_families(std::string_view families) {
  const auto comma = families.find(',');
  // A single name has no fallbacks, so the result is empty.
  if (comma == std::string_view::npos) {
    return {};
  }
  std::string_view rest = families.substr(comma + 1);
  while (!rest.empty() && rest.front() == ' ') {
    rest.remove_prefix(1);
  }
  return rest;
}

}  // namespace render

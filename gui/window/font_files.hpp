#pragma once
// Recognising font files in a folder listing.

#include <string_view>

namespace gui {

// True for names ending in .ttf, .otf or .ttc, in any letter case.
bool is_font_file_name(std::string_view name);

}  // namespace gui

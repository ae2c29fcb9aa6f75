/*
 * Recognises font files by their name's suffix, in any letter case.
 */
#include "font_files.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace gui {

bool is_font_file_name(std::string_view name) {
  constexpr std::array<std::string_view, 3> kSuffixes = {".ttf", ".otf", ".ttc"};
  return std::any_of(kSuffixes.begin(), kSuffixes.end(), [&](std::string_view suffix) {
    // A name shorter than the suffix cannot end in it, and the check keeps substr's start in
    // range.
    if (name.size() < suffix.size()) {
      return false;
    }
    const auto tail = name.substr(name.size() - suffix.size());
    // Only the name is lowered, as the suffixes already are, so "A.TTF" matches ".ttf".
    return std::equal(tail.begin(), tail.end(), suffix.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  });
}

}  // namespace gui

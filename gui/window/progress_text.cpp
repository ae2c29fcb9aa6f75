/*
 * Cycles the output button's busy text by finding the current text in a fixed three-step table and
 * returning the entry after it, wrapping around.
 */
#include "progress_text.hpp"

#include <array>

namespace gui {
namespace {

constexpr std::array<std::string_view, 3> kProgressTexts = {"輸出中.", "輸出中..", "輸出中..."};

}  // namespace

std::string_view next_progress_text(std::string_view current) {
  for (std::size_t i = 0; i < kProgressTexts.size(); ++i) {
    if (current == kProgressTexts[i]) {
      return kProgressTexts[(i + 1) % kProgressTexts.size()];
    }
  }
  // Any text outside the table, such as the idle label or an empty string, restarts the cycle at
  // one dot.
  return kProgressTexts.front();
}

}  // namespace gui

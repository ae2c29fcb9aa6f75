#pragma once
// The output button's busy animation.

#include <string_view>

namespace gui {

// Next text of the output button while the worker is busy:
// "輸出中." → "輸出中.." → "輸出中..." → "輸出中.", and "輸出中." from anything else.
std::string_view next_progress_text(std::string_view current);

}  // namespace gui

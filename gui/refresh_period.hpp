#pragma once

namespace gui {

// Period of the window's refresh, from the end of one run to the start of the next.
inline constexpr int kRefreshPeriodMs = 500;

}  // namespace gui

#pragma once
// Builds the main window into the window state, in its fixed order.

#include "window_state.hpp"

namespace gui {

void build_main_window(const SharedState& state);

}  // namespace gui

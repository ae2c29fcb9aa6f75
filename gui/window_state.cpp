/*
 * Releases a run by assigning a default-constructed state, dropping every held Python object.
 */
#include "window_state.hpp"

namespace gui {

void WindowState::release() { *this = WindowState{}; }

}  // namespace gui

#pragma once
// The window's commands. Each is an argument-less callable that reads the
// window state when it runs, never when it is made.

#include "window_state.hpp"

namespace gui {

py::object make_output_command(const SharedState& state);        // button_event_001
py::object make_open_folder_command();                           // button_event_003
py::object make_date_picker_command(const SharedState& state);   // button_event_004
py::object make_web_page_command();                              // button_event_005
py::object make_switch_command(const SharedState& state);        // switch_event_001
py::object make_exempt_stamp_command(const SharedState& state);  // checkbox_event_1
py::object make_owner_stamp_command(const SharedState& state);   // checkbox_event_2
py::object make_refresh(const SharedState& state);               // aa, before wrapping

}  // namespace gui

#pragma once
// The window's commands. Each is an argument-less callable that reads the
// window state when it runs, never when it is made; each carries the name
// Python has always known it by.

#include "window_state.hpp"

namespace gui {

py::object make_output_command(const SharedState& state);        // the output button: one receipt job
py::object make_open_folder_command();                           // the folder button
py::object make_date_picker_command(const SharedState& state);   // the calendar button
py::object make_web_page_command();                              // the question-mark button
py::object make_switch_command(const SharedState& state);        // the date switch
py::object make_exempt_stamp_command(const SharedState& state);  // the exempt-stamp box
py::object make_owner_stamp_command(const SharedState& state);   // the owner's-seal box
py::object make_refresh(const SharedState& state);               // the refresh, before the error log wraps it

}  // namespace gui

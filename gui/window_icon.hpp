#pragma once
// Gives a window the program's icon the way the platform can show it.

#include <pybind11/pybind11.h>

namespace gui {

namespace py = pybind11;

void set_window_icon(py::handle window);

}  // namespace gui

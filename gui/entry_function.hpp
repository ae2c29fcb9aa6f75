#pragma once
// `GUI(Queue_All_variable, Event_All_variable)`: runs one window from its
// creation to the end signals.

#include <pybind11/pybind11.h>

namespace gui {

namespace py = pybind11;

void run_gui(py::object Queue_All_variable, py::object Event_All_variable);

}  // namespace gui

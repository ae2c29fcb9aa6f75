#pragma once
// Exact whole numbers handed to Python as int.

#include <pybind11/pybind11.h>

#include "receipt/whole_number.hpp"

namespace gui {

namespace py = pybind11;

py::int_ to_python_int(const receipt::WholeNumber& value);

}  // namespace gui

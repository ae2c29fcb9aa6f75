#pragma once
// `Parameters`: the receipt options that are not typed into entry fields.

#include <pybind11/pybind11.h>

namespace gui {

namespace py = pybind11;

py::object define_parameters_class(py::module_ module);

}  // namespace gui

#pragma once
// The contract's names as the C++ side declares them, for Python code that
// must use the same names and for the test that holds both sides in step.

#include <pybind11/pybind11.h>

namespace contract {

namespace py = pybind11;

// Job keys in order, template names, channel names, seller fields, the ROC
// year offset and the calendar's day-button key and colour.
py::dict contract_names();

}  // namespace contract

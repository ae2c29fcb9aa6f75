#pragma once
// The contract's names as the C++ side declares them, for Python code that
// must use the same names and for the test that holds both sides in step.

#include <pybind11/pybind11.h>

namespace contract {

namespace py = pybind11;

// Job keys in order, template names, channel names, seller fields and the ROC
// year offset.
py::dict contract_names();

}  // namespace contract

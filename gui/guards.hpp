#pragma once
// Local guards: run a step and keep ordinary errors inside it. Interrupts and
// exits (BaseException that is not an Exception) always pass through.

#include <pybind11/pybind11.h>

#include <string>

namespace gui {

namespace py = pybind11;

// Runs `step`; returns false when it raised an ordinary error.
template <typename Step>
bool run_guarded(Step&& step) {
  try {
    step();
    return true;
  } catch (py::error_already_set& error) {
    if (!error.matches(PyExc_Exception)) {
      throw;
    }
    return false;
  }
}

// Runs `step`; an ordinary error is printed as `label` followed by its text.
template <typename Step>
void run_printing_errors(const std::string& label, Step&& step) {
  try {
    step();
  } catch (py::error_already_set& error) {
    if (!error.matches(PyExc_Exception)) {
      throw;
    }
    py::print(py::str(label) + py::str(error.value()));
  }
}

}  // namespace gui

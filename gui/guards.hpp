#pragma once
// Local guards: run a step and keep its ordinary errors inside it, whether
// Python raised them or C++ threw them (pybind11's cast_error, a type error of
// the receipt contract). Interrupts and exits (BaseException that is not an
// Exception) always pass through.

#include <pybind11/pybind11.h>

#include <exception>
#include <optional>
#include <string>

namespace gui {

namespace py = pybind11;

// Runs `step`; gives the text of the ordinary error it raised, or nothing.
template <typename Step>
std::optional<py::str> error_text_of(Step&& step) {
  try {
    step();
    return std::nullopt;
  } catch (py::error_already_set& error) {
    if (!error.matches(PyExc_Exception)) {
      throw;
    }
    return py::str(error.value());
  } catch (const std::exception& error) {
    return py::str(py::bytes(error.what()).attr("decode")("utf-8", "replace"));
  }
}

// Runs `step`; returns false when it raised an ordinary error.
template <typename Step>
bool run_guarded(Step&& step) {
  return !error_text_of(std::forward<Step>(step));
}

// Runs `step`; an ordinary error is printed as `label` followed by its text.
template <typename Step>
void run_printing_errors(const std::string& label, Step&& step) {
  if (const auto text = error_text_of(std::forward<Step>(step))) {
    py::print(py::str(label) + *text);
  }
}

}  // namespace gui

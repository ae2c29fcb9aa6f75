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

// An ordinary error that a step raised.
struct StepError {
  py::str kind;         // the Python exception's type name, or "C++ exception"
  py::str text;         // its message
  py::object exc_info;  // (type, value, traceback) of a Python error, None for a C++ one
};

// Runs `step`; gives the ordinary error it raised, or nothing.
template <typename Step>
std::optional<StepError> error_of(Step&& step) {
  try {
    step();
    return std::nullopt;
  } catch (py::error_already_set& error) {
    if (!error.matches(PyExc_Exception)) {
      throw;
    }
    // An error raised inside C++ (a missing key of a dict read here) has no traceback.
    const py::object trace = error.trace() ? error.trace() : py::none();
    return StepError{error.type().attr("__name__"), py::str(error.value()),
                     py::make_tuple(error.type(), error.value(), trace)};
  } catch (const std::exception& error) {
    return StepError{py::str("C++ exception"), py::str(py::bytes(error.what()).attr("decode")("utf-8", "replace")),
                     py::none()};
  }
}

// Runs `step`; returns false when it raised an ordinary error.
template <typename Step>
bool run_guarded(Step&& step) {
  return !error_of(std::forward<Step>(step));
}

// Runs `step`; an ordinary error is printed as `label` followed by its text.
template <typename Step>
void run_printing_errors(const std::string& label, Step&& step) {
  if (const auto error = error_of(std::forward<Step>(step))) {
    py::print(py::str(label) + error->text);
  }
}

}  // namespace gui

#pragma once
// Strict conversions of single Python values for the receipt contract. Each
// refuses a value of the wrong type with TypeError naming `what` (the key, and
// the index in a list) and the value found; nothing is read leniently.

#include <pybind11/pybind11.h>

#include <optional>
#include <string>

#include "receipt/whole_number.hpp"

namespace contract {

namespace py = pybind11;

// The one conversion of a str to UTF-8; nothing for any other value. A lone
// surrogate (Tk can leave one behind when half an emoji is deleted) has no
// UTF-8 form and is kept as U+FFFD, the replacement mark: a text that is not
// empty and never a number.
std::optional<std::string> utf8_if_text(py::handle value);

// A str as utf8_if_text gives it; any other value is refused.
std::string text_from_python(py::handle value, const std::string& what);

// A bool; 0, 1 and "on" are not.
bool flag_from_python(py::handle value, const std::string& what);

// An int of any size, exactly; bool, float and text are not.
receipt::WholeNumber whole_number_from_python(py::handle value, const std::string& what);

py::int_ python_int_of(const receipt::WholeNumber& value);

// Throws TypeError: "<what> must be <expected>, found <type>: <value>".
[[noreturn]] void refuse_type(py::handle value, const std::string& what, const char* expected);

}  // namespace contract

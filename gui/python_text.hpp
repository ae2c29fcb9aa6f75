#pragma once
// Python text as UTF-8 for the receipt core.

#include <pybind11/pybind11.h>

#include <optional>
#include <string_view>

namespace gui {

namespace py = pybind11;

// The UTF-8 bytes of a str (kept alive by the str itself); for a str that
// cannot be encoded (a lone surrogate) one invalid byte, a text that is not
// empty and no number; nothing for anything that is not a str.
std::optional<std::string_view> utf8_of(py::handle value);

}  // namespace gui

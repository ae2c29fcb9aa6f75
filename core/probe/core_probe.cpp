// Exposes the whole-number rule to pytest, which compares it with CPython's int().

#include <pybind11/pybind11.h>

#include <cstdint>
#include <string_view>

#include "receipt/number_chars.hpp"
#include "receipt/whole_number.hpp"

namespace py = pybind11;

namespace {

py::object parse(const py::str& text) {
  // "surrogatepass" turns a lone surrogate into bytes that are not valid UTF-8,
  // so the core sees it and fails, as int() does, instead of the call raising.
  const auto utf8 = py::reinterpret_steal<py::bytes>(PyUnicode_AsEncodedString(text.ptr(), "utf-8", "surrogatepass"));
  if (!utf8) {
    throw py::error_already_set();
  }
  const auto value = receipt::parse_whole_number(static_cast<std::string_view>(utf8));
  if (!value) {
    return py::none();
  }
  return py::int_(py::str(receipt::to_decimal(*value)));
}

}  // namespace

// Code points are taken as integers: pybind11 would map char32_t to a one-character str.
PYBIND11_MODULE(core_probe, m) {
  m.doc() = "Test probe of the receipt core's whole-number rule.";
  m.def("parse", &parse, py::arg("text"), "Value of the text under the whole-number rule, or None where it fails.");
  m.def(
      "digit_value", [](std::uint32_t cp) { return receipt::decimal_digit_value(cp); }, py::arg("cp"),
      "Decimal value 0..9 of the code point, or -1.");
  m.def(
      "is_blank", [](std::uint32_t cp) { return receipt::is_number_blank(cp); }, py::arg("cp"),
      "Whether the code point may stand around a number.");
}

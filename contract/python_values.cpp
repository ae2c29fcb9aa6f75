/*
 * Reads single Python values into C++ through the CPython API and refuses any value of the wrong
 * type instead of coercing it. Every refusal goes through refuse_type, whose message quotes the
 * value's repr cut to 80 bytes. Integers cross in both directions as hexadecimal text, so a
 * WholeNumber and a Python int keep every digit.
 */
#include "python_values.hpp"

#include <sstream>
#include <utility>

namespace contract {
namespace {

// A pasted megabyte must not become a megabyte of log line.
constexpr std::size_t kShownValueChars = 80;

std::string shown_value(py::handle value) {
  // The backslashreplace handler lets a repr that holds a lone surrogate still encode instead of
  // raising.
  std::string shown = py::str(py::repr(value)).attr("encode")("utf-8", "backslashreplace").cast<std::string>();
  if (shown.size() > kShownValueChars) {
    shown = shown.substr(0, kShownValueChars) + "…";
  }
  return shown;
}

}  // namespace

void refuse_type(py::handle value, const std::string& what, const char* expected) {
  const std::string type_name = py::str(py::type::handle_of(value).attr("__name__")).cast<std::string>();
  throw py::type_error(what + " must be " + expected + ", found " + type_name + ": " + shown_value(value));
}

std::optional<std::string> utf8_if_text(py::handle value) {
  if (!PyUnicode_Check(value.ptr())) {
    return std::nullopt;
  }
  Py_ssize_t size = 0;
  // This call fails on a lone surrogate and sets a Python error. The error is cleared before the
  // text is encoded again with the replace error handler.
  if (const char* data = PyUnicode_AsUTF8AndSize(value.ptr(), &size)) {
    return std::string(data, static_cast<std::size_t>(size));
  }
  PyErr_Clear();
  return py::reinterpret_borrow<py::str>(value).attr("encode")("utf-8", "replace").cast<std::string>();
}

std::string text_from_python(py::handle value, const std::string& what) {
  auto text = utf8_if_text(value);
  if (!text) {
    refuse_type(value, what, "str");
  }
  return std::move(*text);
}

bool flag_from_python(py::handle value, const std::string& what) {
  if (!PyBool_Check(value.ptr())) {
    refuse_type(value, what, "bool");
  }
  return value.ptr() == Py_True;
}

receipt::WholeNumber whole_number_from_python(py::handle value, const std::string& what) {
  // In Python, bool is a subclass of int, so True and False would pass PyLong_Check and have to be
  // refused separately.
  if (!PyLong_Check(value.ptr()) || PyBool_Check(value.ptr())) {
    refuse_type(value, what, "int");
  }
  // Hexadecimal has no digit limit in Python and reads back exactly at any size.
  const std::string hex = py::reinterpret_steal<py::str>(PyNumber_ToBase(value.ptr(), 16)).cast<std::string>();
  // PyNumber_ToBase gives "-0x1f" for -31. The sign is stripped so that WholeNumber reads "0x1f",
  // and the result is negated afterwards.
  const bool negative = hex.front() == '-';
  receipt::WholeNumber number(negative ? hex.substr(1) : hex);
  return negative ? receipt::WholeNumber(-number) : number;
}

py::int_ python_int_of(const receipt::WholeNumber& value) {
  std::ostringstream hex;
  hex << std::hex << std::showbase << abs(value);
  // The sign goes before the 0x prefix: -31 becomes "-0x1f", which PyLong_FromString reads in base
  // 16.
  const std::string digits = (value < 0 ? "-" : "") + hex.str();
  PyObject* number = PyLong_FromString(digits.c_str(), nullptr, 16);
  if (number == nullptr) {
    throw py::error_already_set();
  }
  return py::reinterpret_steal<py::int_>(number);
}

}  // namespace contract

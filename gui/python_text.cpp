#include "python_text.hpp"

namespace gui {
namespace {

constexpr char kUnencodableText[] = "\xff";

}  // namespace

std::optional<std::string_view> utf8_of(py::handle value) {
  if (!PyUnicode_Check(value.ptr())) {
    return std::nullopt;
  }
  Py_ssize_t size = 0;
  const char* data = PyUnicode_AsUTF8AndSize(value.ptr(), &size);
  if (data == nullptr) {
    // A lone surrogate (Tk can leave one behind when half an emoji is deleted)
    // cannot be encoded. Such a text is not empty and never a number, which is
    // exactly what one invalid byte stands for in the rules.
    PyErr_Clear();
    return std::string_view(kUnencodableText);
  }
  return std::string_view(data, static_cast<std::size_t>(size));
}

}  // namespace gui

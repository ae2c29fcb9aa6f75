#include "python_text.hpp"

namespace gui {

std::optional<std::string_view> utf8_of(py::handle value) {
  if (!PyUnicode_Check(value.ptr())) {
    return std::nullopt;
  }
  Py_ssize_t size = 0;
  const char* data = PyUnicode_AsUTF8AndSize(value.ptr(), &size);
  if (data == nullptr) {
    // Not a number the user could mean; the caller shows an empty total.
    PyErr_Clear();
    return std::nullopt;
  }
  return std::string_view(data, static_cast<std::size_t>(size));
}

}  // namespace gui

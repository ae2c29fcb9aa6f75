/*
 * Converts an exact whole number to a Python int through its decimal digits, so no C integer size
 * limit applies.
 */
#include "python_number.hpp"

#include <string>

namespace gui {

py::int_ to_python_int(const receipt::WholeNumber& value) {
  const std::string digits = receipt::to_decimal(value);
  PyObject* number = PyLong_FromString(digits.c_str(), nullptr, 10);
  if (number == nullptr) {
    throw py::error_already_set();
  }
  return py::reinterpret_steal<py::int_>(number);
}

}  // namespace gui

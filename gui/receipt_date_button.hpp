#pragma once
// The day button of a date picker that stands for the receipt date.

#include <pybind11/pybind11.h>

namespace gui {

namespace py = pybind11;

// Looks the date held in `options` ("年", "月", "日", each in its text form,
// joined by "-") up among the calendar's day buttons; raises KeyError when
// the calendar shows no such day.
py::object receipt_date_button(py::handle calendar, py::handle options);

}  // namespace gui

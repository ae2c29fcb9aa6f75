#pragma once
// The day button of a date picker that stands for the receipt date, and the
// colour that marks it. The calendar's key of its day buttons and its colour
// of the picked day are the companion calendar's own, read at every use.

#include <pybind11/pybind11.h>

namespace gui {

namespace py = pybind11;

// The colour the companion calendar gives the picked day.
py::object picked_day_colour();

// Looks the date held in `options` ("年", "月", "日", each in its text form,
// joined by "-") up among the calendar's day buttons; None when the calendar
// does not show that day (it is turned to another month).
py::object receipt_date_button(py::handle calendar, py::handle options);

}  // namespace gui

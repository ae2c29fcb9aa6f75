/*
 * Looks up the companion calendar's constants at every call and finds the receipt date's day
 * button.
 */
#include "receipt_date_button.hpp"

#include "window_texts.hpp"

namespace gui {
namespace {

py::module_ calendar_widget() { return py::module_::import("pelicanworks_model.calendar_widget"); }

}  // namespace

py::object picked_day_colour() { return calendar_widget().attr("SELECTED_COLOUR"); }

py::object receipt_date_button(py::handle calendar, py::handle options) {
  // Each part is its plain text form, with no zero padding: year 1, month 2, day 3 give "1-2-3".
  const py::str key = py::str("{}-{}-{}").format(options[kOptionYear], options[kOptionMonth], options[kOptionDay]);
  py::object day_buttons = calendar.attr("data")[calendar_widget().attr("DAY_BUTTONS")];
  return day_buttons.attr("get")(key);
}

}  // namespace gui

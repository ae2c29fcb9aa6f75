#include "receipt_date_button.hpp"

#include "receipt/texts.hpp"

namespace gui {

py::object receipt_date_button(py::handle calendar, py::handle options) {
  const py::str key =
      py::str("{}-{}-{}")
          .format(options[receipt::kOptionYear], options[receipt::kOptionMonth], options[receipt::kOptionDay]);
  return calendar.attr("data")[receipt::kCalendarDayButtons][key];
}

}  // namespace gui

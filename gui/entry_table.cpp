/*
 * Defines the Python class Entry_Table on top of the companion's table class, adding an update
 * that reads the quantity and unit-price columns, turns each row into a line-total text, and hands
 * the list to the read-only columns.
 */
#include "entry_table.hpp"

#include <string>

#include "guards.hpp"
#include "python_class.hpp"
#include "python_values.hpp"
#include "receipt/line_total.hpp"
#include "window_texts.hpp"

namespace gui {
namespace {

void update(py::object self) {
  // A table without a quantity or unit-price column shows no totals.
  py::list texts;
  // If reading either column raises, texts stays the empty list assigned above, and that empty
  // list is still shown.
  run_guarded([&] {
    texts = line_total_texts(self.attr("column_texts")(kColumnQuantity), self.attr("column_texts")(kColumnUnitPrice));
  });
  self.attr("show_in_read_only_columns")(texts);
}

}  // namespace

py::list line_total_texts(py::handle quantities, py::handle unit_prices) {
  py::list texts;
  const py::ssize_t price_count = py::len(unit_prices);
  const py::ssize_t row_count = py::len(quantities);
  // The row count follows quantities: a row with no unit price gets an empty text, and extra
  // unit-price rows are ignored.
  for (py::ssize_t row = 0; row < row_count; ++row) {
    std::string text;
    if (row < price_count) {
      const auto quantity = contract::utf8_if_text(quantities[py::int_(row)]);
      const auto unit_price = contract::utf8_if_text(unit_prices[py::int_(row)]);
      // Either cell not being text leaves this row's text empty.
      if (quantity && unit_price) {
        text = receipt::line_total_text(*quantity, *unit_price);
      }
    }
    texts.append(text);
  }
  return texts;
}

py::object define_entry_table_class(py::module_ module, py::object base) {
  py::object cls = make_class(module, "Entry_Table", py::make_tuple(base));
  py::object base_init = base.attr("__init__");
  add_initialiser(
      cls, [base_init](py::object self, py::object frame) { base_init(self, frame); }, py::arg("frame"));
  add_method(cls, "update", &update);
  return cls;
}

}  // namespace gui

#include "entry_table.hpp"

#include <string>
#include <string_view>

#include "guards.hpp"
#include "python_class.hpp"
#include "python_text.hpp"
#include "receipt/line_total.hpp"
#include "receipt/texts.hpp"

namespace gui {
namespace {

constexpr const char* kReadOnlyState = "disabled";

// Reads one row's quantity and unit price and gives the text of its total.
// Any failure to reach or read a field blanks the total: the user is still typing.
std::string row_total_text(py::handle entry, py::handle column_keys, py::ssize_t row) {
  std::string text;
  run_guarded([&] {
    py::object quantity = entry[column_keys[receipt::kColumnQuantity]][py::int_(row)].attr("get")();
    py::object unit_price = entry[column_keys[receipt::kColumnUnitPrice]][py::int_(row)].attr("get")();
    const auto quantity_text = utf8_of(quantity);
    const auto unit_price_text = utf8_of(unit_price);
    if (quantity_text && unit_price_text) {
      text = receipt::line_total_text(*quantity_text, *unit_price_text);
    }
  });
  return text;
}

void update(py::object self) {
  py::object columns = self.attr("entry_name");
  py::object entry = self.attr("entry");
  py::object column_keys = self.attr("name_to_random_string");
  const py::str read_only(kReadOnlyState);
  for (py::handle key : columns) {
    py::object state = columns[key][py::int_(3)];
    if (state.not_equal(read_only)) {
      continue;
    }
    py::object rows = entry[key];
    const py::ssize_t row_count = py::len(rows);
    for (py::ssize_t row = 0; row < row_count; ++row) {
      rows[py::int_(row)][py::int_(0)].attr("set")(row_total_text(entry, column_keys, row));
    }
  }
}

}  // namespace

py::object define_entry_table_class(py::module_ module, py::object base) {
  py::object cls = make_class(module, "Entry_Table", py::make_tuple(base));
  py::object base_init = base.attr("__init__");
  add_initialiser(
      cls, [base_init](py::object self, py::object frame) { base_init(self, frame); }, py::arg("frame"));
  add_method(cls, "update", &update);
  return cls;
}

}  // namespace gui

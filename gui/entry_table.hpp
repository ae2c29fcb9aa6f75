#pragma once
// `Entry_Table`: the item table, the companion's column table plus `update`,
// which fills every read-only column with the exact line totals.

#include <pybind11/pybind11.h>

namespace gui {

namespace py = pybind11;

py::object define_entry_table_class(py::module_ module, py::object base);

// The text of each row's line total ("600 元"), empty where the quantity or
// the unit price is not a whole number or the row is missing from a column.
py::list line_total_texts(py::handle quantities, py::handle unit_prices);

}  // namespace gui

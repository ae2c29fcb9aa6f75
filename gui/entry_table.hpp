#pragma once
// `Entry_Table`: the item table, the companion's column table plus `update`,
// which fills every read-only column with the exact line totals.

#include <pybind11/pybind11.h>

namespace gui {

namespace py = pybind11;

py::object define_entry_table_class(py::module_ module, py::object base);

}  // namespace gui

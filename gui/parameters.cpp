/*
 * Defines the Python class Parameters, whose initialiser gives each instance a `parameters` dict
 * of receipt option defaults and the current date; the window's commands and refresh later read
 * and overwrite its entries.
 */
#include "parameters.hpp"

#include "module_globals.hpp"
#include "python_class.hpp"
#include "receipt/receipt_job.hpp"
#include "window_texts.hpp"

namespace gui {

py::object define_parameters_class(py::module_ module) {
  py::object cls = make_class(module, "Parameters", py::tuple());
  add_initialiser(cls, [](py::object self) {
    py::dict parameters;
    // The dict is bound to the instance before it is filled; being one object, every entry written
    // afterwards shows through the attribute.
    self.attr("parameters") = parameters;
    parameters[kOptionExemptStamp] = false;
    parameters[kOptionOwnerStamp] = false;
    parameters[kOptionShowDate] = true;
    py::list templates;
    // A fresh list for each instance, so changing one instance's template list leaves others
    // alone.
    for (const char* name : receipt::kTemplateNames) {
      templates.append(name);
    }
    parameters[kOptionTemplates] = templates;
    parameters[kOptionFontWarned] = false;
    // One clock reading, so year, month and day always belong to the same instant.
    py::object now = global("datetime").attr("datetime").attr("now")();
    parameters[kOptionYear] = now.attr("year");
    parameters[kOptionMonth] = now.attr("month");
    parameters[kOptionDay] = now.attr("day");
  });
  return cls;
}

}  // namespace gui

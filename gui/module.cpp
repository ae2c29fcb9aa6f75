// The extension module `GUI`: at import it builds its namespace in a fixed
// order, ending with the classes `Entry_Table`, `Parameters` and the entry
// function `GUI`. The first failing step fails the import with that step's
// own exception.

#include <pybind11/pybind11.h>

#include "entry_function.hpp"
#include "entry_table.hpp"
#include "module_globals.hpp"
#include "parameters.hpp"

namespace py = pybind11;

namespace {

void build_module_namespace(py::module_ m) {
  gui::remember_module(m);

  for (const char* name : {"os", "tkinter", "customtkinter", "webbrowser"}) {
    m.attr(name) = py::module_::import(name);
  }
  m.attr("datetime") = py::module_::import("datetime");
  // The submodule itself: importing the package PIL does not load it.
  m.attr("Image") = py::module_::import("PIL.Image");
  m.attr("subprocess") = py::module_::import("subprocess");
  m.attr("messagebox") = py::module_::import("tkinter.messagebox");

  py::module_ pelicanworks = py::module_::import("pelicanworks_model");
  m.attr("pelicanworks") = pelicanworks;
  py::object customtkinter_model = pelicanworks.attr("Customtkinter_Model")();
  m.attr("customtkinter_model") = customtkinter_model;
  for (const char* name : {"Set_Table", "Set_Button", "CTkCalendar"}) {
    m.attr(name) = customtkinter_model.attr(name);
  }
  py::object try_except = pelicanworks.attr("Try_Except_Model")();
  m.attr("try_except") = try_except;
  m.attr("try_except_log") = try_except.attr("try_except_log");

  m.attr("Entry_Table") = gui::define_entry_table_class(m, customtkinter_model.attr("Entry_Table"));
  m.attr("Parameters") = gui::define_parameters_class(m);
  m.def("GUI", &gui::run_gui, py::arg("Queue_All_variable"), py::arg("Event_All_variable"),
        "Runs the receipt window until it is closed, then sends the worker its end signals.");
}

}  // namespace

// PYBIND11_MODULE's own entry point, with an exec step of our own: pybind11's
// turns every start-up error into ImportError("initialization failed"), so a
// ValueError of the companion would no longer be a ValueError.
PYBIND11_MODULE_PYINIT(GUI, (pybind11::detail::get_num_interpreters_seen() += 1))

int pybind11_exec_GUI(PyObject* module_object) {
  try {
    auto m = py::reinterpret_borrow<py::module_>(module_object);
    // A module object that was built before in this interpreter is handed out again as it is.
    if (!py::detail::get_cached_module(m.attr("__spec__").attr("name"))) {
      build_module_namespace(m);
      py::detail::cache_completed_module(m);
    }
    return 0;
  } catch (py::error_already_set& error) {
    error.restore();
  } catch (...) {
    // A C++ exception becomes the Python exception pybind11 makes of it in any call.
    py::detail::try_translate_exceptions();
  }
  return -1;
}

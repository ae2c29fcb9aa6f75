// The extension module `GUI`: at import it builds its namespace in a fixed
// order, ending with the classes `Entry_Table`, `Parameters` and the entry
// function `GUI`.

#include <pybind11/pybind11.h>

#include "entry_function.hpp"
#include "entry_table.hpp"
#include "module_globals.hpp"
#include "parameters.hpp"

namespace py = pybind11;

PYBIND11_MODULE(GUI, m) {
  gui::remember_module(m);

  for (const char* name : {"os", "tkinter", "customtkinter", "webbrowser"}) {
    m.attr(name) = py::module_::import(name);
  }
  m.attr("datetime") = py::module_::import("datetime");
  m.attr("Image") = py::module_::import("PIL").attr("Image");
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

// The extension module `GUI`: at import it builds its namespace in a fixed
// order, ending with the classes `Entry_Table`, `Parameters` and the entry
// function `GUI`. The first failing step fails the import with that step's
// own exception.
//
// The entry point is CPython's multi-phase initialisation, written here rather
// than PYBIND11_MODULE: pybind11's turns every start-up error into
// ImportError("initialization failed"), so a ValueError of the companion would
// no longer be a ValueError.

#include <pybind11/pybind11.h>

#include <new>
#include <stdexcept>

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

// Turns whatever a start-up step throws into the Python exception it stands for;
// false when the step failed and a Python error is set.
template <typename Step>
bool run_start_up_step(Step&& step) {
  try {
    step();
    return true;
  } catch (py::error_already_set& error) {
    error.restore();
  } catch (const py::builtin_exception& error) {
    error.set_error();
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  } catch (const std::exception& error) {
    py::set_error(PyExc_RuntimeError, error.what());
  } catch (...) {
    py::set_error(PyExc_RuntimeError, "unknown C++ exception while building the module GUI");
  }
  return false;
}

// Modules built completely in this interpreter, by the name they were imported
// under, kept in the interpreter's own dictionary: one that is imported again
// after it left sys.modules is handed out as it is, not built a second time.
constexpr const char* kCompletedModulesKey = "dudizirivo: completed GUI modules";

py::dict completed_modules() {
  PyObject* state = PyInterpreterState_GetDict(PyInterpreterState_Get());
  if (state == nullptr) {
    throw std::runtime_error("this interpreter keeps no state dictionary");
  }
  auto interpreter_state = py::reinterpret_borrow<py::dict>(state);
  if (!interpreter_state.contains(kCompletedModulesKey)) {
    interpreter_state[kCompletedModulesKey] = py::dict();
  }
  return interpreter_state[kCompletedModulesKey];
}

PyObject* create_module(PyObject* spec, PyModuleDef*) {
  PyObject* module = nullptr;
  run_start_up_step([&] {
    py::object name = py::reinterpret_borrow<py::object>(spec).attr("name");
    py::dict completed = completed_modules();
    module = completed.contains(name) ? py::object(completed[name]).release().ptr() : PyModule_NewObject(name.ptr());
  });
  return module;
}

int exec_module(PyObject* module_object) {
  const bool done = run_start_up_step([&] {
    auto m = py::reinterpret_borrow<py::module_>(module_object);
    py::object name = m.attr("__spec__").attr("name");
    py::dict completed = completed_modules();
    if (!completed.contains(name)) {
      build_module_namespace(m);
      completed[name] = m;
    }
  });
  return done ? 0 : -1;
}

PyModuleDef_Slot module_slots[] = {
    {Py_mod_create, reinterpret_cast<void*>(&create_module)},
    {Py_mod_exec, reinterpret_cast<void*>(&exec_module)},
#ifdef Py_mod_multiple_interpreters
    // The module keeps its object in C++ globals, which interpreters would share.
    {Py_mod_multiple_interpreters, Py_MOD_MULTIPLE_INTERPRETERS_NOT_SUPPORTED},
#endif
    {0, nullptr},
};

PyModuleDef module_definition = {
    PyModuleDef_HEAD_INIT,
    "GUI",
    nullptr,  // m_doc
    0,        // m_size: no per-module state
    nullptr,  // m_methods: added while the namespace is built
    module_slots,
    nullptr,  // m_traverse
    nullptr,  // m_clear
    nullptr,  // m_free
};

}  // namespace

PyMODINIT_FUNC PyInit_GUI() { return PyModuleDef_Init(&module_definition); }

#pragma once
// Access to the module's own globals. Everything is looked up when it is
// needed, so a test that rebinds a global (for example `datetime`) is seen.

#include <pybind11/pybind11.h>

#include <string>

namespace gui {

namespace py = pybind11;

// Called once at start-up with the module being initialised.
void remember_module(py::module_ module);

py::object global(const char* name);
void set_global(const char* name, py::handle value);
bool has_global(const char* name);

// The module's `__name__` is "__main__" only in the stand-alone run, where
// `python -m model` rebinds it before calling GUI.
bool runs_as_main_program();

// The folder of the module file, from `__file__` at every call, in the file
// system's own bytes.
std::string module_folder();

// Path of a file of the template folder beside the module file, as Python's
// calls take it.
py::str template_path(const std::string& file);

}  // namespace gui

#include "module_globals.hpp"

#include "file_system_paths.hpp"
#include "platform_here.hpp"

namespace gui {
namespace {

// The module object lives for the whole process; the pointer is never released
// because the interpreter may already be gone when static destructors run.
PyObject* g_module = nullptr;

py::dict module_dict() { return py::reinterpret_borrow<py::module_>(g_module).attr("__dict__"); }

}  // namespace

void remember_module(py::module_ module) {
  Py_XDECREF(g_module);
  g_module = module.inc_ref().ptr();
}

py::object global(const char* name) {
  py::dict dict = module_dict();
  if (!dict.contains(name)) {
    PyErr_Format(PyExc_NameError, "name '%s' is not defined", name);
    throw py::error_already_set();
  }
  return dict[name];
}

void set_global(const char* name, py::handle value) { module_dict()[name] = value; }

bool has_global(const char* name) { return module_dict().contains(name); }

bool runs_as_main_program() { return py::str(global("__name__")).cast<std::string>() == "__main__"; }

std::string module_folder() {
  py::object path = global("os").attr("path");
  py::object absolute = path.attr("abspath")(global("__file__"));
  return contract::path_bytes_of(path.attr("split")(absolute)[py::int_(0)]);
}

py::str template_path(const std::string& file) {
  return contract::python_path_of(platform_here().template_path(module_folder(), file));
}

}  // namespace gui

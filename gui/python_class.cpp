/*
 * Builds classes by calling the built-in type object.
 */
#include "python_class.hpp"

namespace gui {

py::object make_class(py::module_ module, const char* name, py::tuple bases) {
  py::dict namespace_;
  // These entries make the class's repr name it as a class of the module.
  namespace_["__module__"] = module.attr("__name__");
  namespace_["__qualname__"] = name;
  auto type = py::reinterpret_borrow<py::object>(reinterpret_cast<PyObject*>(&PyType_Type));
  return type(name, bases, namespace_);
}

}  // namespace gui

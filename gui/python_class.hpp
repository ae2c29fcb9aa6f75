#pragma once
// Real Python classes built at start-up: made with `type(...)` so they behave
// like classes written in Python (subclassable, introspectable), with methods
// implemented in C++.

#include <pybind11/pybind11.h>

#include <utility>

namespace gui {

namespace py = pybind11;

// A new class named `name` in `module`, deriving from `bases`.
py::object make_class(py::module_ module, const char* name, py::tuple bases);

template <typename Func, typename... Extra>
void add_method(py::object cls, const char* name, Func&& func, const Extra&... extra) {
  py::cpp_function method(std::forward<Func>(func), py::name(name), py::is_method(cls),
                          py::sibling(py::getattr(cls, name, py::none())), extra...);
  py::setattr(cls, name, method);
}

// pybind11 treats a function named "__init__" as the constructor of one of its
// own classes, so the initialiser is made under another name and stored as
// `__init__`.
template <typename Func, typename... Extra>
void add_initialiser(py::object cls, Func&& func, const Extra&... extra) {
  py::cpp_function method(std::forward<Func>(func), py::name("initialise"), py::is_method(cls), extra...);
  py::setattr(cls, "__init__", method);
}

}  // namespace gui

#pragma once
// The state of one window run: what `GUI` creates and every command reads by
// name when it runs. Commands hold it through a shared pointer; `release`
// drops every Python reference once the event loop has ended, because a C++
// closure is invisible to Python's cycle collector and would otherwise keep
// the window alive for ever.

#include <pybind11/pybind11.h>

#include <memory>

namespace gui {

namespace py = pybind11;

struct WindowState {
  py::object Queue_All_variable;
  py::object Event_All_variable;
  py::object set_button;
  py::object app;
  py::object mylabel_time_text;
  py::object entry_table;
  py::object set_table;
  py::object PP;
  py::object switch_var_001;
  py::object optionmenu_001;
  py::object check_var_1;
  py::object check_var_2;
  py::object aa;

  void release();
};

using SharedState = std::shared_ptr<WindowState>;

}  // namespace gui

#pragma once
// The state of one window run: what `GUI` creates and every command reads by
// name when it runs. `GUI` owns it; the commands handed to Tk only look it up
// through a weak pointer, so that none keeps it (or, through it, the window)
// alive: a C++ closure is invisible to Python's cycle collector. When the
// event loop ends without the window being destroyed (app.quit(), Ctrl+C),
// Tk may still call them after `GUI` has returned; they then do nothing.

#include <pybind11/pybind11.h>

#include <memory>

namespace gui {

namespace py = pybind11;

// Each member with the short name the window's commands have always known it by.
struct WindowState {
  py::object queues;              // Queue_All_variable
  py::object events;              // Event_All_variable
  py::object buttons;             // set_button: the named buttons
  py::object app;                 // app: the main window
  py::object total_text;          // mylabel_time_text
  py::object item_table;          // entry_table
  py::object buyer_fields;        // set_table
  py::object receipt_options;     // PP
  py::object date_switch_value;   // switch_var_001
  py::object template_menu;       // optionmenu_001
  py::object exempt_stamp_value;  // check_var_1
  py::object owner_stamp_value;   // check_var_2
  py::object refresh;             // aa, as wrapped by the error log
};

using SharedState = std::shared_ptr<WindowState>;

// An argument-less Python callable named `name` that runs `action` on the
// window state while `GUI` runs, and nothing once it has returned.
template <typename Action>
py::object window_command(const SharedState& state, const char* name, Action action) {
  std::weak_ptr<WindowState> run = state;
  return py::cpp_function(
      [run, action] {
        if (const SharedState live = run.lock()) {
          action(*live);
        }
      },
      py::name(name));
}

}  // namespace gui

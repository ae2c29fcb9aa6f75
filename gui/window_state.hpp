#pragma once
// The state of one window run: what `GUI` creates and every command reads
// when it runs. `GUI` owns it; the commands handed to Tk only look it up
// through a weak pointer, so that none keeps it (or, through it, the window)
// alive: a C++ closure is invisible to Python's cycle collector. When the
// event loop ends without the window being destroyed (app.quit(), Ctrl+C),
// Tk may still call them after `GUI` has returned; they then do nothing.

#include <pybind11/pybind11.h>

#include <memory>

#include "refresh_errors.hpp"

namespace gui {

namespace py = pybind11;

struct WindowState {
  py::object queues;              // the host's queues, by channel
  py::object events;              // the host's events, by channel
  py::object buttons;             // the companion's button set; the output button is under its label
  py::object app;                 // the main window
  py::object total_text;          // Tk variable of the total line
  py::object item_table;          // the item table
  py::object buyer_fields;        // the buyer's name and tax-number fields
  py::object receipt_options;     // holds the receipt options record as `parameters`
  py::object date_switch_value;   // "on"/"off" of the date switch
  py::object template_menu;       // the template menu
  py::object exempt_stamp_value;  // "on"/"off" of the exempt-stamp box
  py::object owner_stamp_value;   // "on"/"off" of the owner's-seal box
  py::object refresh;             // the refresh as Tk calls it, wrapped by the error log
  RefreshErrors refresh_errors;   // what the refresh's steps have logged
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

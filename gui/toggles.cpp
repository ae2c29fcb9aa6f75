// The date switch and the two stamp check boxes: each turns its variable's
// "on"/"off" into a boolean option; any other text changes nothing.

#include "commands.hpp"
#include "receipt/texts.hpp"

namespace gui {
namespace {

void apply_toggle(WindowState& state, py::object WindowState::*variable, const char* option) {
  py::object var = state.*variable;
  if (var.attr("get")().equal(py::str("on"))) {
    state.PP.attr("parameters")[option] = true;
  } else if (var.attr("get")().equal(py::str("off"))) {
    state.PP.attr("parameters")[option] = false;
  }
}

py::object make_toggle(const SharedState& state, py::object WindowState::*variable, const char* option,
                       const char* name) {
  return py::cpp_function([state, variable, option] { apply_toggle(*state, variable, option); }, py::name(name));
}

}  // namespace

py::object make_switch_command(const SharedState& state) {
  return make_toggle(state, &WindowState::switch_var_001, receipt::kOptionShowDate, "switch_event_001");
}

py::object make_exempt_stamp_command(const SharedState& state) {
  return make_toggle(state, &WindowState::check_var_1, receipt::kOptionExemptStamp, "checkbox_event_1");
}

py::object make_owner_stamp_command(const SharedState& state) {
  return make_toggle(state, &WindowState::check_var_2, receipt::kOptionOwnerStamp, "checkbox_event_2");
}

}  // namespace gui

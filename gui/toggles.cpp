// The date switch and the two stamp check boxes: each turns its variable's
// "on"/"off" into a boolean option; any other text changes nothing.

#include "commands.hpp"
#include "window_texts.hpp"

namespace gui {
namespace {

void apply_toggle(WindowState& state, py::object WindowState::*variable, const char* option) {
  const py::object value = (state.*variable).attr("get")();
  if (value.equal(py::str("on"))) {
    state.receipt_options.attr("parameters")[option] = true;
  } else if (value.equal(py::str("off"))) {
    state.receipt_options.attr("parameters")[option] = false;
  }
}

py::object make_toggle(const SharedState& state, py::object WindowState::*variable, const char* option,
                       const char* name) {
  return window_command(state, name, [variable, option](WindowState& live) { apply_toggle(live, variable, option); });
}

}  // namespace

py::object make_switch_command(const SharedState& state) {
  return make_toggle(state, &WindowState::date_switch_value, kOptionShowDate, "switch_event_001");
}

py::object make_exempt_stamp_command(const SharedState& state) {
  return make_toggle(state, &WindowState::exempt_stamp_value, kOptionExemptStamp, "checkbox_event_1");
}

py::object make_owner_stamp_command(const SharedState& state) {
  return make_toggle(state, &WindowState::owner_stamp_value, kOptionOwnerStamp, "checkbox_event_2");
}

}  // namespace gui

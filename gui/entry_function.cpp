#include "entry_function.hpp"

#include "channels.hpp"
#include "main_window.hpp"
#include "module_globals.hpp"
#include "window_state.hpp"

namespace gui {
namespace {

void send_end_signals(py::object queues, py::object events) {
  queues[contract::kChannelEnd].attr("put")(py::none());
  events[contract::kChannelEnd].attr("set")();
  queues[contract::kChannelReceipt].attr("put")(py::none());
}

}  // namespace

void run_gui(py::object Queue_All_variable, py::object Event_All_variable) {
  // The only owner of the window state: it goes, with every Python object it
  // holds, however `GUI` leaves.
  const auto state = std::make_shared<WindowState>();
  state->queues = Queue_All_variable;
  state->events = Event_All_variable;
  build_main_window(state);
  state->app.attr("mainloop")();
  if (!runs_as_main_program()) {
    send_end_signals(Queue_All_variable, Event_All_variable);
  }
}

}  // namespace gui

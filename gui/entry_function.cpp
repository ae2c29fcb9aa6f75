#include "entry_function.hpp"

#include "main_window.hpp"
#include "module_globals.hpp"
#include "receipt/texts.hpp"
#include "window_state.hpp"

namespace gui {
namespace {

// Releases the window state however `GUI` leaves, also after an error.
struct ReleaseOnExit {
  SharedState state;
  ~ReleaseOnExit() { state->release(); }
};

void send_end_signals(py::object queues, py::object events) {
  queues[receipt::kChannelEnd].attr("put")(py::none());
  events[receipt::kChannelEnd].attr("set")();
  queues[receipt::kChannelReceipt].attr("put")(py::none());
}

}  // namespace

void run_gui(py::object Queue_All_variable, py::object Event_All_variable) {
  auto state = std::make_shared<WindowState>();
  ReleaseOnExit release{state};
  state->Queue_All_variable = Queue_All_variable;
  state->Event_All_variable = Event_All_variable;
  build_main_window(state);
  state->app.attr("mainloop")();
  if (!runs_as_main_program()) {
    send_end_signals(Queue_All_variable, Event_All_variable);
  }
}

}  // namespace gui

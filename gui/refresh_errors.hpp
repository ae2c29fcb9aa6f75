#pragma once
// The refresh runs every half second, and each of its steps keeps an ordinary
// error to itself so that the other steps still run and the window stays as
// it was. Such an error is written to the error log when its step first fails
// with it, not at every run: a part that stays broken leaves one entry, not
// two a second.

#include <map>
#include <string>
#include <utility>

#include "guards.hpp"

namespace gui {

class RefreshErrors {
 public:
  // Runs the step named `step_name`; an ordinary error it raises is logged
  // unless it is the error this step logged last.
  template <typename Step>
  void run(const char* step_name, Step&& step) {
    if (const auto error = error_of(std::forward<Step>(step))) {
      note(step_name, *error);
    }
  }

 private:
  void note(const char* step_name, const StepError& error);

  std::map<std::string, py::object> last_logged_;  // step name -> "kind: text" of its error
};

}  // namespace gui

#include "refresh_errors.hpp"

namespace gui {
namespace {

using namespace pybind11::literals;

void write_to_error_log(const char* step_name, const StepError& error) {
  py::object logger = py::module_::import("pelicanworks_model.error_log").attr("error_logger")();
  logger.attr("error")("error in the refresh step \"%s\", logged once while it fails the same way: %s: %s", step_name,
                       error.kind, error.text, "exc_info"_a = error.exc_info);
}

}  // namespace

void RefreshErrors::note(const char* step_name, const StepError& error) {
  const py::object described = py::str("{}: {}").format(error.kind, error.text);
  py::object& last = last_logged_[step_name];
  if (last && last.equal(described)) {
    return;
  }
  last = described;
  // The log is the refresh's only way to tell of the error; should it fail as
  // well, both go to the standard error stream instead of stopping the refresh.
  if (const auto log_error = error_of([&] { write_to_error_log(step_name, error); })) {
    PySys_FormatStderr("error in the refresh step \"%s\": %U: %U (the error log failed: %U: %U)\n", step_name,
                       error.kind.ptr(), error.text.ptr(), log_error->kind.ptr(), log_error->text.ptr());
  }
}

}  // namespace gui

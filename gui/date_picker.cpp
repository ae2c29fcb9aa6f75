// The calendar button's command: opens a small window with a calendar that
// marks the receipt date. The refresh reads the newest calendar through the
// module global `calendar`.

#include "commands.hpp"
#include "module_globals.hpp"
#include "platform_here.hpp"
#include "receipt_date_button.hpp"
#include "window_icon.hpp"
#include "window_texts.hpp"

namespace gui {
namespace {

using namespace pybind11::literals;

constexpr const char* kDatePickerGeometry = "250x250";
constexpr int kIconDelayMs = 250;
constexpr int kTopmostMs = 100;

void open_date_picker(WindowState& state) {
  py::object setting_window = global("customtkinter").attr("CTkToplevel")();
  py::object window_handle = setting_window;
  setting_window.attr("after")(kIconDelayMs, py::cpp_function([window_handle] {
                                 // Closed within the delay: there is no window left to give an icon.
                                 if (window_handle.attr("winfo_exists")().cast<bool>()) {
                                   set_window_icon(window_handle);
                                 }
                               }));
  setting_window.attr("attributes")("-topmost", true);
  // Building the calendar takes longer than the time on top, and Tk shows the
  // window only when idle: counted from here, the window would never appear on
  // top. The count starts once it is shown; it is armed before any step that
  // can fail, so a window is never left on top for good.
  setting_window.attr("after_idle")(py::cpp_function([window_handle] {
    window_handle.attr("after")(kTopmostMs, py::cpp_function([window_handle] {
                                  if (window_handle.attr("winfo_exists")().cast<bool>()) {
                                    window_handle.attr("attributes")("-topmost", false);
                                  }
                                }));
  }));
  setting_window.attr("title")(kDatePickerTitle);
  setting_window.attr("geometry")(kDatePickerGeometry);
  py::object calendar = global("CTkCalendar")(setting_window, "calendar_button"_a = true);
  set_global("calendar", calendar);
  calendar.attr("grid")("row"_a = 0, "column"_a = 0, "sticky"_a = "new");

  py::object button = receipt_date_button(calendar, state.receipt_options.attr("parameters"));
  // A calendar opened in a later month than the receipt date's (the window has
  // stayed open past a month's end) shows no button for it.
  if (!button.is_none()) {
    button.attr("configure")("fg_color"_a = picked_day_colour());
  }
}

}  // namespace

py::object make_date_picker_command(const SharedState& state) {
  return window_command(state, "button_event_004", &open_date_picker);
}

}  // namespace gui

#include "window_icon.hpp"

#include "module_globals.hpp"
#include "platform_here.hpp"

namespace gui {

using namespace pybind11::literals;

void set_window_icon(py::handle window) {
  const auto icon = platform_here().window_icon;
  const auto path = template_path(icon.file);
  if (icon.call == receipt::IconCall::IconBitmap) {
    window.attr("iconbitmap")(path);
    return;
  }
  py::object image = global("tkinter").attr("PhotoImage")("master"_a = window, "file"_a = path);
  window.attr("iconphoto")(false, image);
}

}  // namespace gui

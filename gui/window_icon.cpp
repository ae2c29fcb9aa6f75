#include "window_icon.hpp"

#include "module_globals.hpp"
#include "platform_here.hpp"

namespace gui {
namespace {

using namespace pybind11::literals;

// Tk's iconphoto reads no .ico: Pillow decodes the icon's largest image straight
// into a Tk photo, which holds no Pillow image. Pillow is told the format: left
// to guess, it loads every format plugin it has, several MB resident that the
// window never uses.
py::object icon_photo(py::handle window, const py::str& ico_path) {
  py::module_::import("PIL.IcoImagePlugin");
  py::object image = global("Image").attr("open")(ico_path, "formats"_a = py::make_tuple("ICO"));
  py::object photo = py::module_::import("PIL.ImageTk").attr("PhotoImage")(image, "master"_a = window);
  image.attr("close")();
  return photo;
}

}  // namespace

void set_window_icon(py::handle window) {
  const auto icon = platform_here().window_icon;
  const py::str path = template_path(icon.file);
  if (icon.call == IconCall::kIconBitmap) {
    window.attr("iconbitmap")(path);
    return;
  }
  window.attr("iconphoto")(false, icon_photo(window, path));
}

}  // namespace gui

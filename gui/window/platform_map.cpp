/*
 * Builds the table of output folder, folder opener, window icon and font search for one system,
 * and joins template paths; only the Linux and macOS entries depend on the home folder.
 */
#include "platform_map.hpp"

namespace gui {
namespace {

constexpr const char* kTemplateFolder = "格式範本";
constexpr const char* kOutputTail = "pelicanworks/免用統一發票收據";

}  // namespace

// Decided at compile time: a system that is neither Windows nor Apple counts as Linux.
OsKind current_os() {
#if defined(_WIN32)
  return OsKind::kWindows;
#elif defined(__APPLE__)
  return OsKind::kMacOS;
#else
  return OsKind::kLinux;
#endif
}

std::string PlatformMap::template_path(const std::string& module_folder, const std::string& file) const {
  if (os == OsKind::kWindows) {
    // Plain concatenation with the backslash literal, as the program has always done there.
    return module_folder + "\\" + kTemplateFolder + "\\" + file;
  }
  // A module folder already ending in a slash, such as "/", gets no second one: "/opt/app" and
  // "x.ico" give "/opt/app/", the template folder, "/x.ico".
  const bool has_sep = !module_folder.empty() && module_folder.back() == '/';
  return module_folder + (has_sep ? "" : "/") + kTemplateFolder + "/" + file;
}

PlatformMap platform_map(OsKind os, const std::string& home) {
  // names_window_class stays false except on Linux, the only case that sets it.
  PlatformMap map{};
  map.os = os;
  switch (os) {
    case OsKind::kWindows:
      map.output_folder = std::string("C:/") + kOutputTail + "/";
      // The opener's folder has no trailing slash, unlike output_folder, and uses backslashes.
      map.open_output_folder = {"explorer", "C:\\pelicanworks\\免用統一發票收據"};
      map.window_icon = {IconCall::kIconBitmap, "logo.ico"};
      // Windows lists only its one font folder itself; Linux and macOS walk theirs, subfolders
      // included.
      map.fonts = {{"C:\\Windows\\Fonts"}, false};
      break;
    case OsKind::kLinux:
      map.output_folder = home + "/" + kOutputTail + "/";
      map.open_output_folder = {"xdg-open", home + "/" + kOutputTail};
      // The same icon file as on Windows, decoded for iconphoto: X11 cannot read .ico files.
      map.window_icon = {IconCall::kIconPhoto, "logo.ico"};
      map.fonts = {{"/usr/share/fonts", "/usr/local/share/fonts", home + "/.local/share/fonts", home + "/.fonts"},
                   true};
      map.names_window_class = true;
      break;
    case OsKind::kMacOS:
      map.output_folder = home + "/" + kOutputTail + "/";
      map.open_output_folder = {"open", home + "/" + kOutputTail};
      map.window_icon = {IconCall::kIconPhoto, "logo.ico"};
      map.fonts = {{"/System/Library/Fonts", "/Library/Fonts", home + "/Library/Fonts"}, true};
      break;
  }
  return map;
}

}  // namespace gui

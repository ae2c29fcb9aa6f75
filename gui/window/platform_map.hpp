#pragma once
// The one place that knows how the Windows paths and programs of the receipt
// window map to Linux and macOS. Everything else asks this table.

#include <string>
#include <vector>

namespace gui {

enum class OsKind { kWindows, kLinux, kMacOS };

// The system this binary was built for.
OsKind current_os();

enum class IconCall { kIconBitmap, kIconPhoto };

struct WindowIcon {
  IconCall call;     // iconbitmap with the .ico, or iconphoto with its largest image
  std::string file;  // file name inside the template folder
};

struct FolderOpener {
  std::string program;  // started without a shell
  std::string folder;   // its one argument
};

struct FontSearch {
  std::vector<std::string> folders;
  bool recursive;
};

struct PlatformMap {
  OsKind os;
  // Folder written into every receipt job: forward slashes, trailing slash.
  std::string output_folder;
  FolderOpener open_output_folder;
  WindowIcon window_icon;
  FontSearch fonts;
  // Whether the main window takes the program's X resource class (WM_CLASS),
  // by which a desktop shows it under the program's menu entry and icon; where
  // the system does not match windows by it, the toolkit's own class stays.
  bool names_window_class = false;

  // Path of a file of the template folder that sits beside the module file.
  std::string template_path(const std::string& module_folder, const std::string& file) const;
};

// `home` is the user's home folder; only the non-Windows mappings use it.
PlatformMap platform_map(OsKind os, const std::string& home);

}  // namespace gui

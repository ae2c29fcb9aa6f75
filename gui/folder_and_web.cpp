// The folder button opens the output folder in the platform's file manager;
// the question-mark button opens the product web page. Neither passes
// anything the user typed, and neither waits for what it starts.

#include <string>

#include "commands.hpp"
#include "file_system_paths.hpp"
#include "guards.hpp"
#include "module_globals.hpp"
#include "platform_here.hpp"

namespace gui {
namespace {

// The product web page: this host, port and path; HTTPS first.
constexpr const char* kProductHost = "pelicanworks.com";
constexpr const char* kProductPortAndPath = ":34008/dudizirivo";

void open_output_folder() {
  const auto opener = platform_here().open_output_folder;
  py::list command;
  command.append(opener.program);
  command.append(contract::python_path_of(opener.folder));
  global("subprocess").attr("Popen")(command);
}

void open_web_page() {
  py::object open = global("webbrowser").attr("open");
  const std::string address = std::string(kProductHost) + kProductPortAndPath;
  // Only a failed HTTPS attempt falls back to plain HTTP.
  if (!run_guarded([&] { open("https://" + address); })) {
    open("http://" + address);
  }
}

}  // namespace

py::object make_open_folder_command() { return py::cpp_function(&open_output_folder, py::name("button_event_003")); }

py::object make_web_page_command() { return py::cpp_function(&open_web_page, py::name("button_event_005")); }

}  // namespace gui

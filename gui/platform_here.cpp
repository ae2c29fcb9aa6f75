/*
 * Builds the platform table of the running system, taking the home folder from
 * os.path.expanduser("~") at every call.
 */
#include "platform_here.hpp"

#include <pybind11/pybind11.h>

#include "file_system_paths.hpp"

namespace gui {

namespace py = pybind11;

PlatformMap platform_here() {
  const auto home = contract::path_bytes_of(py::module_::import("os").attr("path").attr("expanduser")("~"));
  return platform_map(current_os(), home);
}

}  // namespace gui

#include "platform_here.hpp"

#include <pybind11/pybind11.h>

namespace gui {

namespace py = pybind11;

receipt::PlatformMap platform_here() {
  const auto home = py::module_::import("os").attr("path").attr("expanduser")("~").cast<std::string>();
  return receipt::platform_map(receipt::current_os(), home);
}

}  // namespace gui

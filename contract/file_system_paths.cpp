/*
 * Converts paths both ways by calling Python's own os.fsencode and os.fsdecode, so that C++ and
 * Python agree on the bytes.
 */
#include "file_system_paths.hpp"

namespace contract {

std::string path_bytes_of(py::handle path) {
  return py::module_::import("os").attr("fsencode")(path).cast<std::string>();
}

py::str python_path_of(const std::string& path_bytes) {
  return py::module_::import("os").attr("fsdecode")(py::bytes(path_bytes));
}

}  // namespace contract

#pragma once
// File and folder names as the operating system gives them. Python holds them
// as str (undecodable bytes as lone surrogates); C++ holds the bytes that
// os.fsencode makes of them (on Windows the UTF-8 of the wide name), so that a
// Big5-named file or a home folder whose name is not UTF-8 goes through
// unchanged instead of failing a UTF-8 conversion.

#include <pybind11/pybind11.h>

#include <string>

namespace contract {

namespace py = pybind11;

// os.fsencode of a str or bytes path.
std::string path_bytes_of(py::handle path);

// os.fsdecode of the bytes: the path as Python's own calls take it.
py::str python_path_of(const std::string& path_bytes);

}  // namespace contract

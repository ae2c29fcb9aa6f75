#pragma once
// Files named by UTF-8 paths, opened the same way on Windows and elsewhere,
// with errors that say which file and why.

#include <fstream>
#include <string>

namespace render {

// A file being written. Unless keep() is called, the file is removed again
// when the object goes away, so that a failed receipt leaves no files behind.
class OutputFile {
 public:
  // Opens `utf8_path` for writing, truncating it; `what` names the file in
  // errors. Throws std::runtime_error with the reason when it cannot be opened.
  OutputFile(std::string utf8_path, const char* what);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::ofstream& stream() { return stream_; }
  const std::string& path() const { return path_; }

  // Closes the file; throws std::runtime_error when anything written was lost.
  void close();

  // Leaves the closed file in place.
  void keep() { kept_ = true; }

  // Throws std::runtime_error about this file with `reason`.
  [[noreturn]] void fail(const std::string& reason) const;

 private:
  std::string path_;
  const char* what_;
  std::ofstream stream_;
  bool kept_ = false;
};

// Whole content of the file at `utf8_path`; throws std::runtime_error with the
// reason when it cannot be read.
std::string read_file(const std::string& utf8_path);

}  // namespace render

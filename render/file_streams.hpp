#pragma once
// Files named by UTF-8 paths, opened the same way on Windows and elsewhere.
// A failure throws std::filesystem::filesystem_error: the system's errno and
// the file's path, which the binding hands to Python as an OSError.

#include <fstream>
#include <string>
#include <string_view>

namespace render {

// A file being written. Unless keep() is called, the file is removed again
// when the object goes away, so that a failed receipt leaves no files behind.
class OutputFile {
 public:
  // Opens `utf8_path` for writing, truncating it; `what` names the file in
  // errors. Throws std::filesystem::filesystem_error when it cannot be opened.
  OutputFile(std::string utf8_path, const char* what);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Appends `bytes`. False once a write has failed: the rest is dropped and
  // close() throws with the errno of that first failure.
  bool write(std::string_view bytes);

  // Closes the file; throws std::filesystem::filesystem_error when anything
  // written was lost.
  void close();

  // Leaves the closed file in place.
  void keep() { kept_ = true; }

  // Throws std::runtime_error about this file for a `reason` that is no
  // system error.
  [[noreturn]] void fail(const std::string& reason) const;

 private:
  [[noreturn]] void fail_with_errno(int error) const;

  std::string path_;
  const char* what_;
  std::ofstream stream_;
  int first_error_ = 0;
  bool kept_ = false;
};

// Whole content of the file at `utf8_path`; throws
// std::filesystem::filesystem_error when it cannot be read.
std::string read_file(const std::string& utf8_path);

}  // namespace render

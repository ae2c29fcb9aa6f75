#include "file_streams.hpp"

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace render {
namespace {

std::filesystem::path path_of(const std::string& utf8_path) {
  return std::filesystem::path(std::u8string(utf8_path.begin(), utf8_path.end()));
}

std::string reason_of_errno() {
  const int error = errno;
  return error == 0 ? "unknown error" : std::generic_category().message(error);
}

}  // namespace

OutputFile::OutputFile(std::string utf8_path, const char* what) : path_(std::move(utf8_path)), what_(what) {
  errno = 0;
  stream_.open(path_of(path_), std::ios::binary | std::ios::trunc);
  if (!stream_) {
    fail(reason_of_errno());
  }
}

OutputFile::~OutputFile() {
  if (!kept_) {
    stream_.close();
    std::error_code ignored;  // best effort: the error that got us here is what the caller hears about
    std::filesystem::remove(path_of(path_), ignored);
  }
}

void OutputFile::close() {
  errno = 0;
  stream_.close();
  if (!stream_) {
    fail(reason_of_errno());
  }
}

void OutputFile::fail(const std::string& reason) const {
  throw std::runtime_error(std::string("cannot write the ") + what_ + " to " + path_ + ": " + reason);
}

std::string read_file(const std::string& utf8_path) {
  errno = 0;
  std::ifstream stream(path_of(utf8_path), std::ios::binary);
  if (!stream) {
    throw std::runtime_error("cannot read " + utf8_path + ": " + reason_of_errno());
  }
  std::string content((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  if (stream.bad()) {
    throw std::runtime_error("cannot read " + utf8_path + ": " + reason_of_errno());
  }
  return content;
}

}  // namespace render

#include "file_streams.hpp"

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace render {
namespace {

std::filesystem::path path_of(const std::string& utf8_path) {
  return std::filesystem::path(std::u8string(utf8_path.begin(), utf8_path.end()));
}

// errno after a stream operation failed. A stream can fail without the system
// giving a reason; that is told as an input/output error.
int errno_of_failure() { return errno != 0 ? errno : EIO; }

[[noreturn]] void throw_file_error(const std::string& what, const std::string& utf8_path, int error) {
  throw std::filesystem::filesystem_error(what, path_of(utf8_path), std::error_code(error, std::generic_category()));
}

}  // namespace

OutputFile::OutputFile(std::string utf8_path, const char* what) : path_(std::move(utf8_path)), what_(what) {
  errno = 0;
  stream_.open(path_of(path_), std::ios::binary | std::ios::trunc);
  if (!stream_) {
    fail_with_errno(errno_of_failure());
  }
}

OutputFile::~OutputFile() {
  if (!kept_) {
    stream_.close();
    std::error_code ignored;  // best effort: the error that got us here is what the caller hears about
    std::filesystem::remove(path_of(path_), ignored);
  }
}

bool OutputFile::write(std::string_view bytes) {
  if (first_error_ == 0) {
    errno = 0;
    stream_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Kept now: by close() the system may no longer say why (a full disk, say).
    if (!stream_) {
      first_error_ = errno_of_failure();
    }
  }
  return first_error_ == 0;
}

void OutputFile::close() {
  errno = 0;
  stream_.close();
  if (first_error_ == 0 && !stream_) {
    first_error_ = errno_of_failure();
  }
  if (first_error_ != 0) {
    fail_with_errno(first_error_);
  }
}

void OutputFile::fail(const std::string& reason) const {
  throw std::runtime_error(std::string("cannot write the ") + what_ + " to " + path_ + ": " + reason);
}

void OutputFile::fail_with_errno(int error) const {
  throw_file_error(std::string("cannot write the ") + what_, path_, error);
}

std::string read_file(const std::string& utf8_path) {
  errno = 0;
  std::ifstream stream(path_of(utf8_path), std::ios::binary);
  if (!stream) {
    throw_file_error("cannot read", utf8_path, errno_of_failure());
  }
  errno = 0;
  std::string content((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  if (stream.bad()) {
    throw_file_error("cannot read", utf8_path, errno_of_failure());
  }
  return content;
}

}  // namespace render

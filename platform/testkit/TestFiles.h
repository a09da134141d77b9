#pragma once
// Test helpers: a temporary folder removed at the end of its scope, and the message of an
// expected exception.

#include <stdlib.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>

namespace pl::testkit {

// A new folder /tmp/<prefix>XXXXXX (its canonical path), removed with everything in it at the end
// of the scope. Path() is empty when the folder could not be made.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "XXXXXX";
    if (!::mkdtemp(pattern.data())) return;
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(pattern, error);
    path_ = error ? pattern : real.string();
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  bool Ok() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

  // Creates or replaces the file `name` with `bytes`; returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string file = Path(name);
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  // The bytes of the file `name`; empty when it cannot be read.
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string path_;
};

// The Message() of the E that `action` raises, or "<no exception>"; other exceptions pass through.
template <class E>
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const E& e) {
    return e.Message();
  }
  return "<no exception>";
}

// The same for an exception already caught; a null `error` gives "<no exception>".
template <class E>
std::string MessageOf(const std::exception_ptr& error) {
  return MessageOf<E>([&] {
    if (error) std::rethrow_exception(error);
  });
}

}  // namespace pl::testkit

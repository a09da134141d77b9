#pragma once
// What a fuzz target file defines, and helpers for writing one. A target is one file in
// targets/ that defines Setup, Seeds and LLVMFuzzerTestOneInput; it is built twice: as a
// libFuzzer program (fuzz_<name>, clang only) and as a replay program (replay_<name>, every
// build) that feeds the seeds and every saved finding to the same entry point.
//
// An input the parser refuses is fine: the target catches the parser's documented exception. A
// crash, a sanitizer report, an uncaught exception or a failed Check is a finding.
// Everything runs on the program's main thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Once, before the first input (libraries, graphics, the main thread).
void Setup();
// Inputs that show the formats the target reads, made by the target itself: they start every
// fuzzing run's corpus and every replay.
std::vector<std::string> Seeds();

// Stops the run with a report when `ok` is false (a finding: loading and saving disagree, ...).
void Check(bool ok, const char* what);

// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Takes fields from the front of an input: small numbers first, the rest as bytes.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return size_ ? (--size_, *data_++) : 0; }
  std::uint32_t U32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
    return v;
  }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  // Up to the next `stop` byte (dropped), or the rest.
  std::string_view Until(char stop) {
    const std::string_view all(reinterpret_cast<const char*>(data_), size_);
    const std::size_t at = all.find(stop);
    const std::size_t taken = at == std::string_view::npos ? size_ : at + 1;
    data_ += taken;
    size_ -= taken;
    return all.substr(0, at == std::string_view::npos ? all.size() : at);
  }
  std::string_view Rest() { return Take(size_); }
  bool Empty() const { return size_ == 0; }

 private:
  std::string_view Take(std::size_t n) {
    const std::string_view out(reinterpret_cast<const char*>(data_), n);
    data_ += n;
    size_ -= n;
    return out;
  }
  const std::uint8_t* data_;
  std::size_t size_;
};

// Common set-ups: the main thread, and with graphics the offscreen QGuiApplication and fonts.
void SetupCore();
void SetupGraphics();

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

#pragma once
// A capture of the logger's lines for the engine tests: every line while the capture lives, or
// only those of one sender. Lines may arrive on any thread.

#include <mutex>
#include <vector>

#include "media/FFmpegLogger/FFmpegLogger.h"

namespace media::testing {

class TLogCapture {
 public:
  // With a sender, only the lines that sender logs are kept.
  explicit TLogCapture(const pl::TObject* sender = nullptr) : sender_(sender) {
    GetFFLogger()->SetTriggerEventInMainThread(false);
    GetFFLogger()->SetOnLog([this](pl::TObject* s, std::uint32_t, TLogLevel level, const String& msg) {
      if (sender_ && s != sender_) return;
      std::lock_guard lock(mutex_);
      lines_.push_back({level, msg});
    });
  }
  ~TLogCapture() { GetFFLogger()->SetOnLog(nullptr); }

  struct TLine {
    TLogLevel Level;
    String Text;
  };
  std::vector<TLine> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  // How many lines equal `text` (and have `level` unless it is omitted).
  int Count(const String& text, int level = -1) const {
    int n = 0;
    for (const TLine& line : Lines())
      n += line.Text == text && (level < 0 || line.Level == level);
    return n;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  const pl::TObject* sender_;
  mutable std::mutex mutex_;
  std::vector<TLine> lines_;
};

}  // namespace media::testing

#include "media/FFmpeg/impl/XvidGuard.h"

#include <condition_variable>
#include <cstring>
#include <mutex>

#include "platform/core/Threads.h"

namespace media::run {

namespace {

// A reader-writer lock whose waiting writers go first: readers that come while a writer waits
// queue behind it, so a steady flow of short reads never starves a writer.
class TWriterFirstLock {
 public:
  void LockShared() {
    std::unique_lock lock(mutex_);
    Wait(lock, [this] { return !writing_ && writersWaiting_ == 0; });
    ++readers_;
  }
  void UnlockShared() {
    bool last;
    {
      std::lock_guard lock(mutex_);
      last = --readers_ == 0;
    }
    if (last) changed_.notify_all();
  }
  void Lock() {
    std::unique_lock lock(mutex_);
    ++writersWaiting_;
    Wait(lock, [this] { return !writing_ && readers_ == 0; });
    --writersWaiting_;
    writing_ = true;
  }
  void Unlock() {
    {
      std::lock_guard lock(mutex_);
      writing_ = false;
    }
    changed_.notify_all();
  }

 private:
  // Waits for `ready`; the main thread serves its queued calls meanwhile.
  template <class Ready>
  void Wait(std::unique_lock<std::mutex>& lock, Ready ready) {
    if (!pl::IsMainThread()) {
      changed_.wait(lock, ready);
      return;
    }
    while (!ready()) {
      lock.unlock();
      pl::CheckSynchronize(1);
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  int readers_ = 0;
  int writersWaiting_ = 0;
  bool writing_ = false;
};

TWriterFirstLock& XvidLock() {
  static auto* lock = new TWriterFirstLock;  // lives to the end of the process
  return *lock;
}

}  // namespace

bool IsGuardedEncoder(const AVCodec* codec) {
  return codec && codec->name && std::strcmp(codec->name, "libxvid") == 0;
}

TEncodeGuard::TEncodeGuard(const AVCodecContext* enc)
    : held_(enc && IsGuardedEncoder(enc->codec)) {
  if (held_) XvidLock().LockShared();
}

TEncodeGuard::~TEncodeGuard() {
  if (held_) XvidLock().UnlockShared();
}

TEncoderSetUpGuard::TEncoderSetUpGuard(const AVCodec* codec) : held_(IsGuardedEncoder(codec)) {
  if (held_) XvidLock().Lock();
}

TEncoderSetUpGuard::~TEncoderSetUpGuard() {
  if (held_) XvidLock().Unlock();
}

}  // namespace media::run

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>

#include "platform/core/Threads.h"

// ThreadSanitizer does not see a wait that ends in poll() on an eventfd, nor a lock taken by
// pthread_mutex_clocklock (the timed lock of the standard library): its build is told of both.
#if defined(__SANITIZE_THREAD__)
#include <pthread.h>
#include <time.h>
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#define PL_TSAN 1
#else
#define PL_TSAN 0
#endif

namespace pl {

// ---- TEvent ----

TEvent::TEvent(bool manualReset, bool initialState)
    : fd_(::eventfd(initialState ? 1 : 0, EFD_CLOEXEC | EFD_NONBLOCK)), manualReset_(manualReset) {}

TEvent::~TEvent() {
  if (fd_ >= 0) ::close(fd_);
}

void TEvent::SetEvent() {
  if (fd_ < 0) return;
#if PL_TSAN
  __tsan_release(this);  // what the setter did happens before the waiter's return
#endif
  const std::uint64_t one = 1;
  while (::write(fd_, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

void TEvent::ResetEvent() { Consume(); }

bool TEvent::Consume() {
  if (fd_ < 0) return false;
  std::uint64_t count = 0;
  for (;;) {
    if (::read(fd_, &count, sizeof count) == static_cast<ssize_t>(sizeof count)) return true;
    if (errno != EINTR) return false;  // EAGAIN: another waiter took it
  }
}

TWaitResult TEvent::WaitFor(std::uint32_t timeoutMs) {
  switch (WaitForAny({this}, timeoutMs)) {
    case 0:
      return wrSignaled;
    case kWaitAnyTimeout:
      return wrTimeout;
    default:
      return wrError;
  }
}

int WaitForAny(const std::vector<TEvent*>& events, std::uint32_t timeoutMs) {
  if (events.empty()) return kWaitAnyError;
  std::vector<pollfd> fds;
  fds.reserve(events.size());
  for (TEvent* event : events) {
    if (!event || event->fd_ < 0) return kWaitAnyError;
    fds.push_back({event->fd_, POLLIN, 0});
  }
  using Clock = std::chrono::steady_clock;
  const bool forever = timeoutMs == INFINITE;
  const Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(forever ? 0 : timeoutMs);
  for (;;) {
    int waitMs = -1;
    if (!forever) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      waitMs = static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
    }
    const int ready = ::poll(fds.data(), fds.size(), waitMs);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return kWaitAnyError;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].revents & (POLLERR | POLLNVAL)) return kWaitAnyError;
      if ((fds[i].revents & POLLIN) && (events[i]->manualReset_ || events[i]->Consume())) {
#if PL_TSAN
        __tsan_acquire(events[i]);
#endif
        return static_cast<int>(i);
      }
    }
    if (!forever && Clock::now() >= deadline) return kWaitAnyTimeout;
  }
}

// ---- Locks ----

namespace impl {

void RecursiveLock::Took() {
  if (depth_++ == 0) owner_ = std::this_thread::get_id();
}

void RecursiveLock::Lock() {
  mutex_.lock();
  Took();
}

bool RecursiveLock::TryLock(std::uint32_t timeoutMs) {
  if (timeoutMs == INFINITE) {
    Lock();
    return true;
  }
#if PL_TSAN
  // The same wait through the call the tool watches (against the realtime clock).
  timespec deadline{};
  ::clock_gettime(CLOCK_REALTIME, &deadline);
  deadline.tv_sec += static_cast<time_t>(timeoutMs / 1000);
  deadline.tv_nsec += static_cast<long>(timeoutMs % 1000) * 1000000L;
  if (deadline.tv_nsec >= 1000000000L) {
    deadline.tv_sec += 1;
    deadline.tv_nsec -= 1000000000L;
  }
  const bool taken =
      timeoutMs == 0 ? mutex_.try_lock() : ::pthread_mutex_timedlock(mutex_.native_handle(), &deadline) == 0;
#else
  const bool taken = timeoutMs == 0 ? mutex_.try_lock()
                                    : mutex_.try_lock_for(std::chrono::milliseconds(timeoutMs));
#endif
  if (taken) Took();
  return taken;
}

void RecursiveLock::Unlock() {
  if (owner_ != std::this_thread::get_id()) return;
  if (--depth_ == 0) owner_ = std::thread::id();
  mutex_.unlock();
}

}  // namespace impl

// ---- TPauseGate ----

void TPauseGate::Pause() {
  std::lock_guard lock(mutex_);
  if (!released_) paused_ = true;
}

void TPauseGate::Resume() {
  {
    std::lock_guard lock(mutex_);
    paused_ = false;
  }
  changed_.notify_all();
}

void TPauseGate::Release() {
  {
    std::lock_guard lock(mutex_);
    released_ = true;
    paused_ = false;
  }
  changed_.notify_all();
}

bool TPauseGate::Paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

bool TPauseGate::Checkpoint() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !paused_; });
  return !released_;
}

}  // namespace pl

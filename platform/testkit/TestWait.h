#pragma once
// The bound of the tests' waits for an event, and a call held up by something outside the
// program (tests only).

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace pl::testkit {

// Minutes: long enough for a loaded machine and a sanitizer build, below the test run's time-out
// (ctest --timeout 600). Where nothing is wrong the awaited event ends the wait at once; the
// bound only ends the wait of a broken test.
inline constexpr int kWaitMs = 120000;

// Calls `call` on this thread: true when it returns within `bound`. For a call that something
// outside may hold up for good (a sound output that stops taking data, a sound server that does
// not answer): a watch runs `release` after the bound, so that such a call can end and the test
// goes on.
inline bool ReturnsWithin(const std::function<void()>& call, std::chrono::milliseconds bound,
                          const std::function<void()>& release) {
  std::mutex mutex;
  std::condition_variable changed;
  bool returned = false;
  bool late = false;
  std::thread watch([&] {
    std::unique_lock lock(mutex);
    late = !changed.wait_for(lock, bound, [&] { return returned; });
    if (late) release();
  });
  call();
  {
    std::lock_guard lock(mutex);
    returned = true;
  }
  changed.notify_all();
  watch.join();
  return !late;
}

}  // namespace pl::testkit

#pragma once
// Bounded waits for the media tests: an event of the code under test that never comes fails the
// test with a message naming what was awaited, instead of hanging the suite. On the main thread
// the waits serve its queued calls (progress and end events bound for it).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include "platform/core/Threads.h"
#include "platform/testkit/TestWait.h"

namespace media::testmedia {

// Minutes (pl::testkit::kWaitMs): long enough for a loaded machine and a sanitizer build.
inline constexpr std::uint32_t kWaitLimitMs = pl::testkit::kWaitMs;

// Waits for AEvent at most ALimitMs; a failure says that AWhat did not come.
inline ::testing::AssertionResult Awaited(pl::TEvent& AEvent, const char* AWhat,
                                          std::uint32_t ALimitMs = kWaitLimitMs) {
  // A helper thread waits with the bound; this thread serves its queue until the helper is done.
  pl::TWaitResult result = pl::wrTimeout;
  pl::TEvent done;
  std::thread waiter([&] {
    result = AEvent.WaitFor(ALimitMs);
    done.SetEvent();
  });
  pl::WaitPumping(done);
  waiter.join();
  if (result == pl::wrSignaled) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << AWhat << " did not come within " << ALimitMs / 1000.0
                                       << " s";
}

// Serves the main thread's calls until ADone holds, at most ALimitMs.
inline ::testing::AssertionResult AwaitedUntil(const std::function<bool()>& ADone,
                                               const char* AWhat,
                                               std::uint32_t ALimitMs = kWaitLimitMs) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(ALimitMs);
  while (!ADone()) {
    if (std::chrono::steady_clock::now() >= limit)
      return ::testing::AssertionFailure() << AWhat << " did not happen within "
                                           << ALimitMs / 1000.0 << " s";
    if (pl::IsMainThread())
      pl::CheckSynchronize(2);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return ::testing::AssertionSuccess();
}

}  // namespace media::testmedia

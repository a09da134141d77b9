#pragma once
// Test helper: running code on a worker thread.

#include <exception>
#include <functional>
#include <thread>

#include "platform/core/Threads.h"

namespace pl::testkit {

// Runs `work` on a new thread, waits for it and returns what it threw, if anything. With
// `pumping` the calling (main) thread serves the main-thread calls while it waits.
inline std::exception_ptr RunOnWorker(const std::function<void()>& work, bool pumping = false) {
  TEvent done;
  std::exception_ptr thrown;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      thrown = std::current_exception();
    }
    done.SetEvent();
  });
  if (pumping) WaitPumping(done);
  worker.join();
  return thrown;
}

}  // namespace pl::testkit

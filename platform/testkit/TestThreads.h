#pragma once
// Test helper: running code on a worker thread.

#include <exception>
#include <functional>
#include <thread>

namespace pl::testkit {

// Runs `work` on a new thread, waits for it and returns what it threw, if anything.
inline std::exception_ptr RunOnWorker(const std::function<void()>& work) {
  std::exception_ptr thrown;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      thrown = std::current_exception();
    }
  });
  worker.join();
  return thrown;
}

}  // namespace pl::testkit

#include "platform/core/LetGo.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <iostream>
#include <mutex>
#include <utility>

#include "platform/core/Threads.h"

namespace pl {
namespace {

// How often a wait on the main thread serves the queue.
constexpr std::uint32_t kLetGoServeStepMs = 5;

class TLetGoRecord {
 public:
  void Add(std::thread AThread);
  int Count();
  int Join(std::chrono::milliseconds ABound);

 private:
  void Reap();
  int CountLocked() const { return static_cast<int>(FThreads.size()) + FJoining; }
  // Starts the reaper when threads wait and none is at work; the caller holds FMutex.
  void StartReaper();

  std::mutex FMutex;
  std::condition_variable FIdle;     // the reaper has left its work
  std::deque<std::thread> FThreads;  // let go, not taken by the reaper yet
  int FJoining = 0;                  // taken by the reaper, not joined yet
  bool FReaping = false;             // the reaper is at work
};

// Never destroyed: the threads let go, and the reaper, may outlive every static object.
TLetGoRecord& Record() {
  static TLetGoRecord* record = new TLetGoRecord;
  return *record;
}

// The reaper runs detached: once it has left its work it touches nothing but the record's lock
// on its way out, and the record is never destroyed.
void TLetGoRecord::StartReaper() {
  if (FReaping || FThreads.empty()) return;
  try {
    std::thread([this] { Reap(); }).detach();
  } catch (...) {
    return;  // no thread now: the next LetGo or Join tries again
  }
  FReaping = true;
}

void TLetGoRecord::Add(std::thread AThread) {
  std::lock_guard lock(FMutex);
  FThreads.push_back(std::move(AThread));
  StartReaper();
}

void TLetGoRecord::Reap() {
  std::unique_lock lock(FMutex);
  while (!FThreads.empty()) {
    std::thread thread = std::move(FThreads.front());
    FThreads.pop_front();
    ++FJoining;
    lock.unlock();
    thread.join();
    lock.lock();
    --FJoining;
  }
  FReaping = false;
  FIdle.notify_all();
}

int TLetGoRecord::Count() {
  std::lock_guard lock(FMutex);
  return CountLocked();
}

int TLetGoRecord::Join(std::chrono::milliseconds ABound) {
  const auto deadline = std::chrono::steady_clock::now() + ABound;
  std::unique_lock lock(FMutex);
  StartReaper();  // threads that no reaper could take before
  // Until the reaper has joined every thread, or the bound.
  while (FReaping) {
    lock.unlock();
    if (IsMainThread()) CheckSynchronize();
    const auto now = std::chrono::steady_clock::now();
    lock.lock();
    if (now >= deadline) break;
    const auto step = IsMainThread() ? std::min(deadline, now + std::chrono::milliseconds(kLetGoServeStepMs)) : deadline;
    FIdle.wait_until(lock, step, [this] { return !FReaping; });
  }
  return CountLocked();
}

}  // namespace

void LetGo(std::thread AThread) noexcept {
  if (!AThread.joinable()) return;
  try {
    Record().Add(std::move(AThread));
  } catch (...) {
    // Out of memory: the thread ends on its own, unrecorded.
    if (AThread.joinable()) AThread.detach();
  }
}

int LetGoCount() { return Record().Count(); }

int JoinLetGo(std::chrono::milliseconds ABound) { return Record().Join(ABound); }

int EndProcess(int AExitCode, std::chrono::milliseconds ABound, bool AAtOnce) {
  const auto deadline = std::chrono::steady_clock::now() + ABound;
  int left = 0;
  for (;;) {
    try {
      left = JoinLetGo(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
      break;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, e.what());
    } catch (...) {
      std::fprintf(stderr, "%s: a queued call failed at the end\n", program_invocation_short_name);
    }
  }
  if (left == 0 && !AAtOnce) return AExitCode;
  if (left > 0)
    std::fprintf(stderr, "%s: %d thread(s) still running at the end; the process ends without its static destructors\n",
                 program_invocation_short_name, left);
  std::cout.flush();
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(AExitCode);
}

}  // namespace pl

#include "platform/core/impl/MainQueue.h"

#include <deque>
#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/core/Threads.h"

namespace pl {
namespace {

// A worker blocked in Synchronize waits on this until the main thread has run its call.
struct SyncState {
  std::mutex mutex;
  std::condition_variable doneChanged;
  bool done = false;
  std::exception_ptr error;
};

struct Call {
  TThreadMethod method;
  const void* tag = nullptr;
  std::shared_ptr<SyncState> sync;  // null for Queue
  std::uint64_t seq = 0;
};

struct MainQueue {
  std::mutex mutex;  // guards calls, nextSeq, the hooks and keeps `pending` in step with calls
  std::deque<Call> calls;
  std::uint64_t nextSeq = 0;
  TEvent pending{true, false};  // signalled while calls is not empty
  std::function<void()> wakeHook;
  std::function<void()> pumpHook;
};

// Never destroyed: workers may still queue while the process exits.
MainQueue& TheQueue() {
  static MainQueue* queue = new MainQueue;
  return *queue;
}

void Enqueue(Call call) {
  MainQueue& q = TheQueue();
  std::function<void()> wake;
  {
    std::lock_guard lock(q.mutex);
    call.seq = q.nextSeq++;
    q.calls.push_back(std::move(call));
    if (q.calls.size() == 1) q.pending.SetEvent();
    wake = q.wakeHook;
  }
  if (wake) wake();
}

// Runs the oldest call if it was queued before `limit`; answers whether it ran one.
bool RunOne(std::uint64_t limit) {
  MainQueue& q = TheQueue();
  Call call;
  {
    std::lock_guard lock(q.mutex);
    if (q.calls.empty() || q.calls.front().seq >= limit) return false;
    call = std::move(q.calls.front());
    q.calls.pop_front();
    if (q.calls.empty()) q.pending.ResetEvent();
  }
  if (!call.sync) {
    call.method();
    return true;
  }
  try {
    call.method();
  } catch (...) {
    call.sync->error = std::current_exception();
  }
  call.method = nullptr;  // its captures die before the worker's frame may
  std::lock_guard lock(call.sync->mutex);
  call.sync->done = true;
  call.sync->doneChanged.notify_all();
  return true;
}

}  // namespace

void Synchronize(TThreadMethod method) {
  if (!method) return;
  if (IsMainThread()) {
    method();
    return;
  }
  auto sync = std::make_shared<SyncState>();
  Enqueue({std::move(method), nullptr, sync});
  std::exception_ptr error;
  {
    std::unique_lock lock(sync->mutex);
    sync->doneChanged.wait(lock, [&] { return sync->done; });
    error = std::move(sync->error);  // the exception object then lives and dies on this thread
  }
  if (error) std::rethrow_exception(error);
}

void Queue(TThreadMethod method, const void* tag) {
  if (method) Enqueue({std::move(method), tag, nullptr});
}

void RemoveQueued(const void* tag) {
  MainQueue& q = TheQueue();
  std::deque<Call> dropped;  // destroyed outside the lock: a method's captures may queue again
  std::lock_guard lock(q.mutex);
  std::erase_if(q.calls, [&](Call& call) {
    if (call.sync || call.tag != tag) return false;
    dropped.push_back(std::move(call));
    return true;
  });
  if (q.calls.empty()) q.pending.ResetEvent();
}

bool CheckSynchronize(std::uint32_t timeoutMs) {
  if (!IsMainThread()) throw EThread(texts::NotMainThread("CheckSynchronize"));
  MainQueue& q = TheQueue();
  if (timeoutMs != 0) q.pending.WaitFor(timeoutMs);
  std::uint64_t limit;
  {
    std::lock_guard lock(q.mutex);
    limit = q.nextSeq;
  }
  bool ran = false;
  while (RunOne(limit)) ran = true;
  return ran;
}

void SetMainQueueWakeHook(std::function<void()> hook) {
  MainQueue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.wakeHook = std::move(hook);
}

void SetMessagePumpHook(std::function<void()> hook) {
  MainQueue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.pumpHook = std::move(hook);
}

void ProcessPendingMessages() {
  if (!IsMainThread()) return;
  CheckSynchronize();
  MainQueue& q = TheQueue();
  std::function<void()> pump;
  {
    std::lock_guard lock(q.mutex);
    pump = q.pumpHook;
  }
  if (pump) pump();
}

TWaitResult WaitPumping(TEvent& event, std::uint32_t stepMs) {
  if (!IsMainThread()) return event.WaitFor(INFINITE);
  return impl::ServeUntil(event, stepMs, true);
}

TWaitResult impl::ServeUntil(TEvent& event, std::uint32_t stepMs, bool pump) {
  TEvent& pending = TheQueue().pending;
  for (;;) {
    if (pump)
      ProcessPendingMessages();
    else
      CheckSynchronize();
    switch (WaitForAny({&event, &pending}, pump ? stepMs : INFINITE)) {
      case 0:
        return wrSignaled;
      case kWaitAnyError:
        return wrError;
      default:
        break;  // queued work or the pump step
    }
  }
}

}  // namespace pl

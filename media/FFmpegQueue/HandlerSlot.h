#pragma once
// A handler of the task component that may be set or cleared at any time, while the component's
// threads call it.
//
// A call takes the handler of the moment when it starts (a call that finds none does nothing).
// Set replaces the handler: once Set returns, the old handler is never called again. Set then
// waits until no call that took an earlier handler is still under way on another thread, so that
// the old handler's object may go, with two exceptions:
// - a call of the same slot on the same thread (Set inside that very call): it goes on after Set
//   returns;
// - a call on a thread that is itself waiting in a setter of the component, directly or through
//   other such setters, for a call on the setter's own thread (two handlers that set each
//   other's slot): waiting for it would never end, so it goes on after Set returns.
// Only a thread inside one of the component's handlers can be waited for, so the second case
// concerns setters called inside a handler; a setter outside every handler (the main thread's,
// as when a window clears its handlers before it frees what they reach) always waits for every
// call of the old handler. On the main thread the wait serves the main thread's queued calls
// (not the window's messages): a handler under way on another thread may be waiting for one of
// them (pl::Synchronize). Set takes no lock but the component's short bookkeeping one; call it
// holding no lock that a handler may wait for.
//
// Ownership: the component owns one THandlerCalls, shared by its slots, which it outlives.
// Threads: Set on the main thread, or inside one of the component's handlers; Call and Assigned
// on any thread.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/Threads.h"

namespace media::queue {

// The calls under way of a component's handler slots, each with its slot and the generation of
// the handler it took, and the setters waiting for them. Any thread.
class THandlerCalls {
 public:
  // Under the lock: ATake reads the handler of ASlot; the call is registered when ATake says so.
  // Returns the call's token for Leave (0: not registered).
  std::uint64_t Enter(const void* ASlot, const std::function<bool()>& ATake);
  void Leave(std::uint64_t AToken);
  // Under the lock: ASwap replaces the handler of ASlot. Then waits until no call of an earlier
  // handler of ASlot runs on another thread (see the header comment).
  void Replace(const void* ASlot, const std::function<void()>& ASwap);
  std::mutex& Mutex() const { return FMutex; }

 private:
  struct TCall {
    std::uint64_t Token;
    const void* Slot;
    std::uint64_t Generation;
    pl::TThreadID Thread;
  };
  // A setter on Thread waiting for the calls of Slot's handlers older than Generation, but for
  // those on the threads in Skipped.
  struct TWait {
    const void* Slot;
    std::uint64_t Generation;
    pl::TThreadID Thread;
    std::vector<pl::TThreadID> Skipped;
  };
  // Under the lock.
  bool Awaits(const TWait& AWait, pl::TThreadID AThread) const;  // a call AWait waits for
  bool Awaited(const TWait& AWait) const;                        // any call AWait waits for
  bool WaitsFor(pl::TThreadID AFrom, pl::TThreadID ATo) const;   // through setters' waits

  mutable std::mutex FMutex;
  std::condition_variable FLeft;
  std::uint64_t FGeneration = 0;
  std::uint64_t FNextToken = 1;
  std::vector<TCall> FCalls;
  std::vector<const TWait*> FWaits;  // each on its setter's stack
};

template <class TEvent>
class THandlerSlot {
 public:
  explicit THandlerSlot(THandlerCalls& ACalls) : FCalls(ACalls) {}
  THandlerSlot(const THandlerSlot&) = delete;
  THandlerSlot& operator=(const THandlerSlot&) = delete;

  void Set(TEvent AValue) {
    std::shared_ptr<const TEvent> handler;
    if (AValue) handler = std::make_shared<const TEvent>(std::move(AValue));
    FCalls.Replace(this, [&] { FHandler.swap(handler); });
    // The old handler goes here, unless a call that Set did not wait for still holds it.
  }

  bool Assigned() const {
    std::lock_guard lock(FCalls.Mutex());
    return FHandler != nullptr;
  }

  // Calls the handler of the moment with AArgs; false when there is none. An exception of the
  // handler passes to the caller.
  template <class... TArgs>
  bool Call(TArgs&&... AArgs) {
    std::shared_ptr<const TEvent> handler;
    const std::uint64_t token = FCalls.Enter(this, [&] {
      handler = FHandler;
      return handler != nullptr;
    });
    if (!handler) return false;
    // The call's hold on the handler goes before the call is over: the setter frees it.
    struct TLeave {
      THandlerCalls& calls;
      std::uint64_t token;
      std::shared_ptr<const TEvent>& handler;
      ~TLeave() {
        handler.reset();
        calls.Leave(token);
      }
    } leave{FCalls, token, handler};
    (*handler)(std::forward<TArgs>(AArgs)...);
    return true;
  }

 private:
  THandlerCalls& FCalls;
  std::shared_ptr<const TEvent> FHandler;  // under FCalls.Mutex()
};

}  // namespace media::queue

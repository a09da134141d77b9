#pragma once
// A handler of the task component that may be set or cleared at any time, while the component's
// threads call it.
//
// A call takes the handler of the moment when it starts (a call that finds none does nothing).
// Set replaces the handler, then waits until no call that took an earlier handler is still under
// way on another thread: once Set returns, the old handler is never called again and none of its
// calls runs any more, so its object may go. On the main thread that wait serves the main
// thread's queued calls (not the window's messages): a handler under way on another thread may be
// waiting for one of them (pl::Synchronize). Set called inside a call of the same slot on the same
// thread does not wait for that call (it goes on after Set returns). Set takes no lock but the
// slot's own short one; call it holding no lock that a handler may wait for.
//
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

// The calls under way of one slot, each with the generation of the handler it took. Any thread.
class THandlerCalls {
 public:
  // Under the slot's lock: ATake reads the handler; the call is registered when ATake says so.
  // Returns the call's token for Leave (0: not registered).
  std::uint64_t Enter(const std::function<bool()>& ATake);
  void Leave(std::uint64_t AToken);
  // Under the slot's lock: ASwap replaces the handler. Then waits until no call of an earlier
  // handler runs on another thread (see the header comment).
  void Replace(const std::function<void()>& ASwap);
  std::mutex& Mutex() const { return FMutex; }

 private:
  bool EarlierCallsUnderWay(std::uint64_t AGeneration, pl::TThreadID ASelf) const;

  struct TCall {
    std::uint64_t Token;
    std::uint64_t Generation;
    pl::TThreadID Thread;
  };
  mutable std::mutex FMutex;
  std::condition_variable FLeft;
  std::uint64_t FGeneration = 0;
  std::uint64_t FNextToken = 1;
  std::vector<TCall> FCalls;
};

template <class TEvent>
class THandlerSlot {
 public:
  THandlerSlot() = default;
  THandlerSlot(const THandlerSlot&) = delete;
  THandlerSlot& operator=(const THandlerSlot&) = delete;

  void Set(TEvent AValue) {
    std::shared_ptr<const TEvent> handler;
    if (AValue) handler = std::make_shared<const TEvent>(std::move(AValue));
    FCalls.Replace([&] { FHandler.swap(handler); });
    // The old handler goes here, once none of its calls runs.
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
    const std::uint64_t token = FCalls.Enter([&] {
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
  mutable THandlerCalls FCalls;
  std::shared_ptr<const TEvent> FHandler;  // under FCalls.Mutex()
};

}  // namespace media::queue

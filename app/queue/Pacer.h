#pragma once
// Hands a call to the user-interface thread after a short pause, during which nothing of its
// owner is queued there, so that the window's loop gets to its own input and paint events
// between two slices of a long piece of work. One pending call at a time.
//
// Ownership: the pacer owns its thread, started on the first Request and joined by Stop or the
// destructor. Threads: Request, Stop and the destructor on the user-interface thread; the call
// runs there, from the main-thread queue with the owner's tag (so RemoveQueued(owner) drops it).

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace app {

class TPacer {
 public:
  explicit TPacer(const void* AOwner, std::chrono::milliseconds APause = std::chrono::milliseconds(2))
      : FOwner(AOwner), FPause(APause) {}
  ~TPacer() { Stop(); }
  TPacer(const TPacer&) = delete;
  TPacer& operator=(const TPacer&) = delete;

  // Queues ACall after the pause; replaces a call not yet queued.
  void Request(std::function<void()> ACall);
  // Drops a call not yet queued and ends the thread (a call already queued stays queued).
  void Stop();

 private:
  void Run();

  const void* FOwner;
  std::chrono::milliseconds FPause;
  std::mutex FMutex;
  std::condition_variable FWake;
  std::function<void()> FCall;  // under FMutex
  bool FStop = false;           // under FMutex
  std::thread FThread;
};

}  // namespace app

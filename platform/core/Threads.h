#pragma once
// Threads, the main-thread queue and kernel objects.
//
// The main (UI) thread is marked once with SetMainThread(). Other threads hand work to it through
// one FIFO queue: Synchronize blocks until the main thread has run the call, Queue returns at once.
// The main thread serves the queue in CheckSynchronize, ProcessPendingMessages, WaitPumping and
// TThread::WaitFor, and from its event loop once the window layer has installed the wake hook.
// Everything here may be called from any thread unless its comment names the main thread.
//
// Ownership: a TThread belongs to whoever created it, or to itself once FreeOnTerminate is set.
// Kernel objects (TEvent, TMutex, TCriticalSection, TPauseGate) belong to their creator and may be
// shared by any threads for as long as they live.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace pl {

using TThreadID = std::uint32_t;  // kernel thread id (gettid)
constexpr std::uint32_t INFINITE = 0xFFFFFFFF;

// Marks the calling thread as the main (UI) thread. Called once at start-up, before any worker
// uses the queue.
void SetMainThread();
bool IsMainThread();
TThreadID MainThreadID();  // 0 before SetMainThread
TThreadID GetCurrentThreadId();
void Sleep(std::uint32_t ms);
// Any thread: the processors the calling thread may run on (its affinity, which taskset or a
// container's CPU set narrows, where the count of the machine's processors does not); at least 1.
int UsableCores();

// ---- Kernel objects ----

enum TWaitResult { wrSignaled, wrTimeout, wrAbandoned, wrError };

// An event over an eventfd. A manual-reset event stays signalled until ResetEvent; an auto-reset
// one is consumed by the one wait that returns it. Handle() is the descriptor, readable (POLLIN)
// while the event is signalled, so it can join a poll set; only this class reads or writes it.
// If the descriptor cannot be made, Handle() is -1, waits answer wrError and setting does nothing.
class TEvent {
 public:
  explicit TEvent(bool manualReset = true, bool initialState = false);
  ~TEvent();
  TEvent(const TEvent&) = delete;
  TEvent& operator=(const TEvent&) = delete;

  void SetEvent();
  void ResetEvent();
  TWaitResult WaitFor(std::uint32_t timeoutMs = INFINITE);
  int Handle() const { return fd_; }

 private:
  friend int WaitForAny(const std::vector<TEvent*>& events, std::uint32_t timeoutMs);
  bool Consume();  // auto-reset: takes the signal if it is still there

  int fd_;
  bool manualReset_;
};

constexpr int kWaitAnyTimeout = -1;
constexpr int kWaitAnyError = -2;  // empty list, null entry, bad descriptor

// Waits until one of `events` is signalled and returns its index (the lowest one when several
// are). Only the returned event is consumed if it is auto-reset. Never throws.
int WaitForAny(const std::vector<TEvent*>& events, std::uint32_t timeoutMs);

namespace impl {
// A recursive lock that remembers its owner, so a release by a thread that does not hold it is
// ignored instead of corrupting the lock.
class RecursiveLock {
 public:
  void Lock();
  bool TryLock(std::uint32_t timeoutMs);
  void Unlock();

 private:
  void Took();
  std::recursive_timed_mutex mutex_;
  std::atomic<std::thread::id> owner_{};
  int depth_ = 0;  // touched only by the owner
};
}  // namespace impl

// Recursive critical section. Leave by a thread that does not hold it is ignored.
class TCriticalSection {
 public:
  void Enter() { lock_.Lock(); }
  void Leave() { lock_.Unlock(); }
  bool TryEnter() { return lock_.TryLock(0); }

  // Holds the section for the guard's scope.
  class Guard {
   public:
    explicit Guard(TCriticalSection& section) : section_(section) { section_.Enter(); }
    ~Guard() { section_.Leave(); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    TCriticalSection& section_;
  };

 private:
  impl::RecursiveLock lock_;
};

// Recursive mutex with a timed acquire. WaitFor answers wrSignaled (now held) or wrTimeout.
class TMutex {
 public:
  void Acquire() { lock_.Lock(); }
  void Release() { lock_.Unlock(); }
  TWaitResult WaitFor(std::uint32_t timeoutMs) {
    return lock_.TryLock(timeoutMs) ? wrSignaled : wrTimeout;
  }

 private:
  impl::RecursiveLock lock_;
};

// Cooperative pause: a worker calls Checkpoint() at safe points and is held there while the gate
// is paused. Release() opens the gate for good (later Pause calls are ignored), so a stop never
// hangs on a paused worker; Checkpoint() then answers false.
class TPauseGate {
 public:
  void Pause();
  void Resume();
  void Release();
  bool Paused() const;
  bool Checkpoint();  // blocks while paused; false once released

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool paused_ = false;
  bool released_ = false;
};

// ---- The main-thread queue ----

// Runs `method` on the main thread and returns when it has run; an exception it throws is
// re-raised here with its original type. On the main thread the call is direct. A null method
// does nothing.
void Synchronize(TThreadMethod method);
// Appends `method` to the queue and returns at once, also on the main thread. An exception it
// throws leaves the CheckSynchronize (or wait) that runs it.
void Queue(TThreadMethod method, const void* tag = nullptr);
// Drops the queued, not yet started calls that were queued with `tag` (Synchronize calls stay).
void RemoveQueued(const void* tag);
// Main thread only (else EThread). Runs the calls queued at entry, one at a time, in order; a call
// may itself call CheckSynchronize. With a timeout it first waits up to that long for work.
// Answers whether it ran anything.
bool CheckSynchronize(std::uint32_t timeoutMs = 0);
// Called on the enqueuing thread, outside the queue's lock, every time a call is queued; it must
// be cheap and thread-safe (post one coalesced wake event). An empty function removes it.
void SetMainQueueWakeHook(std::function<void()> hook);
// Called on the main thread to pump window messages during UI-thread waits. An empty function
// removes it.
void SetMessagePumpHook(std::function<void()> hook);
// Main thread: runs the queued calls, then the message pump hook. Elsewhere it does nothing.
void ProcessPendingMessages();
// Waits for `event`. On the main thread it keeps running ProcessPendingMessages, at least every
// `stepMs`; elsewhere it is a plain wait.
TWaitResult WaitPumping(TEvent& event, std::uint32_t stepMs = 10);

// ---- TThread ----

enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

// A thread object. Construction never starts the thread, because the derived object is not
// complete yet: create it through TThread::Create<T>(...), which starts it after construction
// unless it was created suspended, or call Start(). Execute runs on the new thread; an exception
// escaping it is kept in FatalException(). Then Finished() turns true and OnTerminate runs on the
// main thread (through Synchronize). With FreeOnTerminate the object deletes itself after that,
// so nobody may touch it (or WaitFor it) once it has started; its system thread is handed to
// pl::LetGo, which joins it and which the program's end waits for.
// Free() is the way to destroy a thread that may be running: it terminates it, waits for it
// (TerminateAndWait) and deletes it, dropping the calls it queued with its member Queue. A plain
// delete runs ~TThread after the derived part is gone, while the new thread may not even have
// entered the derived Execute yet, so a derived class whose objects are deleted directly calls
// TerminateAndWait() first in its own destructor. Never free a thread from its own OnTerminate.
class TThread : public TObject {
 public:
  PL_CLASS(TThread, TObject)
  explicit TThread(bool createSuspended);
  ~TThread() override;

  // Constructs T(args...) and calls its AfterConstruction, which starts the thread unless it was
  // created suspended. If starting fails, the object is deleted and the error raised.
  template <class T, class... Args>
  static T* Create(Args&&... args) {
    return CreateObject<T>(std::forward<Args>(args)...);
  }

  // Terminates, waits for the end (serving the queue on the main thread) and deletes the object.
  void Free() noexcept {
    TerminateAndWait();
    delete this;
  }

  // Starts the thread unless it was created suspended; called by Create.
  void AfterConstruction() override;
  // Starts a thread that has not run yet; does nothing otherwise. Resume is the same call.
  void Start();
  void Resume() { Start(); }
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  bool Finished() const { return finished_; }
  // Waits for the end of the thread and returns ReturnValue. On the main thread it keeps serving
  // the main-thread queue, and exceptions of queued calls leave through it. A thread that never
  // started answers at once. Raises EThread when the thread waits for itself inside Execute.
  int WaitFor();

  bool FreeOnTerminate() const { return freeOnTerminate_; }
  void SetFreeOnTerminate(bool value) { freeOnTerminate_ = value; }
  int ReturnValue() const { return returnValue_; }
  // nice 19, 10, 5, 0, -5, -10, -15 on the kernel thread; a refused raise is ignored.
  TThreadPriority Priority() const;
  void SetPriority(TThreadPriority priority);
  TThreadID ThreadID() const;  // 0 until started
  // The exception that escaped Execute (or OnTerminate), else null.
  std::exception_ptr FatalException() const;

  TNotifyEvent OnTerminate;

  // The queue's calls; Queue tags the call with the thread (see RemoveQueued).
  void Synchronize(TThreadMethod method) { pl::Synchronize(std::move(method)); }
  void Queue(TThreadMethod method) { pl::Queue(std::move(method), this); }
  static void Synchronize(TThread* thread, TThreadMethod method);
  static void Queue(TThread* thread, TThreadMethod method);

 protected:
  virtual void Execute() = 0;
  // Runs OnTerminate through Synchronize.
  virtual void DoTerminate();
  void SetReturnValue(int value) { returnValue_ = value; }
  // Terminate, then wait for the end (serving the queue on the main thread) without raising: the
  // first queued call that fails meanwhile is raised again by the next pass over the queue.
  // Does nothing on a thread that never started or when called by the thread itself.
  void TerminateAndWait() noexcept;

 private:
  static void Run(TThread* self);
  bool CalledByItself() const;  // needs mutex_
  void WaitDone();
  void Join();

  mutable std::mutex mutex_;  // guards the fields below up to thread_
  std::condition_variable changed_;
  bool createSuspended_;
  bool started_ = false;
  bool running_ = false;   // the kernel thread exists, so its priority may be set
  bool launched_ = false;  // Start has finished with this object
  TThreadID tid_ = 0;
  std::thread::id runner_;
  TThreadPriority priority_ = tpNormal;
  bool prioritySet_ = false;
  std::exception_ptr fatal_;
  std::thread thread_;

  std::mutex joinMutex_;
  TEvent done_{true, false};
  std::atomic<bool> terminated_{false};
  std::atomic<bool> finished_{false};
  std::atomic<bool> freeOnTerminate_{false};
  std::atomic<int> returnValue_{0};
};

}  // namespace pl

#include "platform/core/Threads.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <system_error>

#include "platform/core/Exceptions.h"
#include "platform/core/LetGo.h"
#include "platform/core/impl/MainQueue.h"

namespace pl {
namespace {

std::atomic<std::thread::id> g_mainThread{};
std::atomic<TThreadID> g_mainThreadID{0};

// nice value per TThreadPriority, in enum order.
constexpr int kNice[] = {19, 10, 5, 0, -5, -10, -15};

bool ValidPriority(TThreadPriority priority) {
  return priority >= tpIdle && priority <= tpTimeCritical;
}

void ApplyNice(TThreadID tid, TThreadPriority priority) {
  // A raise without the right to it fails with EACCES/EPERM and is ignored.
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), kNice[priority]);
}

}  // namespace

void SetMainThread() {
  g_mainThread = std::this_thread::get_id();
  g_mainThreadID = GetCurrentThreadId();
}

bool IsMainThread() { return std::this_thread::get_id() == g_mainThread.load(); }

TThreadID MainThreadID() { return g_mainThreadID; }

TThreadID GetCurrentThreadId() { return static_cast<TThreadID>(::gettid()); }

int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

void Sleep(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// ---- TThread ----

TThread::TThread(bool createSuspended) : createSuspended_(createSuspended) {}

TThread::~TThread() {
  // Before the wait, which serves the queue: the derived part these calls may use is gone.
  RemoveQueued(this);
  TerminateAndWait();
  if (thread_.joinable() && thread_.get_id() == std::this_thread::get_id())
    LetGo(std::move(thread_));  // FreeOnTerminate: the thread is deleting itself on its way out
  RemoveQueued(this);  // and what the thread queued meanwhile
}

bool TThread::CalledByItself() const { return runner_ == std::this_thread::get_id(); }

void TThread::TerminateAndWait() noexcept {
  {
    std::lock_guard lock(mutex_);
    if (!started_ || CalledByItself()) return;
  }
  Terminate();
  std::exception_ptr failure;  // the first queued call that failed while this wait served the queue
  for (;;) {
    try {
      WaitDone();
      break;
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  Join();
  if (!failure) return;
  try {
    pl::Queue([failure] { std::rethrow_exception(failure); });
  } catch (...) {
    // Out of memory: the failure is lost.
  }
}

void TThread::AfterConstruction() {
  if (!createSuspended_) Start();
}

void TThread::Start() {
  std::unique_lock lock(mutex_);
  if (started_) return;
  try {
    thread_ = std::thread(&TThread::Run, this);
  } catch (const std::system_error& e) {
    throw EThread(texts::ThreadCreateError(e.what()));
  }
  started_ = true;
  changed_.wait(lock, [this] { return tid_ != 0; });
  launched_ = true;
  changed_.notify_all();
  // From here on the thread may finish and, with FreeOnTerminate, delete this object.
}

void TThread::Run(TThread* self) {
  {
    std::unique_lock lock(self->mutex_);
    self->tid_ = GetCurrentThreadId();
    self->runner_ = std::this_thread::get_id();
    self->running_ = true;
    if (self->prioritySet_) ApplyNice(self->tid_, self->priority_);
    self->changed_.notify_all();
    self->changed_.wait(lock, [self] { return self->launched_; });
  }
  try {
    self->Execute();
  } catch (...) {
    std::lock_guard lock(self->mutex_);
    self->fatal_ = std::current_exception();
  }
  self->finished_ = true;
  try {
    self->DoTerminate();
  } catch (...) {
    std::lock_guard lock(self->mutex_);
    if (!self->fatal_) self->fatal_ = std::current_exception();
  }
  {
    std::lock_guard lock(self->mutex_);
    self->running_ = false;
  }
  if (self->freeOnTerminate_) {
    delete self;
    return;
  }
  self->done_.SetEvent();  // the last touch: a waiter may destroy the object now
}

void TThread::DoTerminate() {
  if (!OnTerminate) return;
  Synchronize([this] {
    TNotifyEvent handler = OnTerminate;
    if (handler) handler(this);
  });
}

void TThread::WaitDone() {
  if (IsMainThread())
    impl::ServeUntil(done_, INFINITE, false);
  else
    done_.WaitFor(INFINITE);
}

void TThread::Join() {
  std::lock_guard lock(joinMutex_);
  if (thread_.joinable()) thread_.join();
}

int TThread::WaitFor() {
  {
    std::lock_guard lock(mutex_);
    if (!started_) return returnValue_;
    if (CalledByItself()) {
      if (finished_) return returnValue_;  // on its way out (OnTerminate, FreeOnTerminate)
      throw EThread(texts::kThreadWaitsForItself);
    }
  }
  WaitDone();
  Join();
  return returnValue_;
}

TThreadPriority TThread::Priority() const {
  std::lock_guard lock(mutex_);
  return priority_;
}

void TThread::SetPriority(TThreadPriority priority) {
  if (!ValidPriority(priority)) return;
  std::lock_guard lock(mutex_);
  priority_ = priority;
  prioritySet_ = true;
  if (running_) ApplyNice(tid_, priority);
}

TThreadID TThread::ThreadID() const {
  std::lock_guard lock(mutex_);
  return tid_;
}

std::exception_ptr TThread::FatalException() const {
  std::lock_guard lock(mutex_);
  return fatal_;
}

void TThread::Synchronize(TThread*, TThreadMethod method) { pl::Synchronize(std::move(method)); }

void TThread::Queue(TThread* thread, TThreadMethod method) { pl::Queue(std::move(method), thread); }

}  // namespace pl

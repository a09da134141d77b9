// The shell change notifier and its watcher thread.
#include "platform/shell/ShellChangeNotifier.h"

#include <cstdio>

namespace pl {
namespace {

struct FilterFlag {
  TNotifyFilter filter;
  DWORD flag;
};
const FilterFlag kFilterFlags[] = {
    {nfFileNameChange, FILE_NOTIFY_CHANGE_FILE_NAME},
    {nfDirNameChange, FILE_NOTIFY_CHANGE_DIR_NAME},
    {nfAttributeChange, FILE_NOTIFY_CHANGE_ATTRIBUTES},
    {nfSizeChange, FILE_NOTIFY_CHANGE_SIZE},
    {nfWriteChange, FILE_NOTIFY_CHANGE_LAST_WRITE},
    {nfSecurityChange, FILE_NOTIFY_CHANGE_SECURITY},
};

}  // namespace

DWORD NotifyFiltersToFlags(TNotifyFilters Filters) {
  DWORD flags = 0;
  for (const FilterFlag& f : kFilterFlags)
    if (Filters.Contains(f.filter)) flags |= f.flag;
  return flags;
}

// ---- TbsShellChangeThread ----

TbsShellChangeThread::TbsShellChangeThread(std::shared_ptr<TShellChangeState> State)
    : TThread(true), FState(std::move(State)) {}

TbsShellChangeThread::~TbsShellChangeThread() {
  Terminate();
  Wake();
  TerminateAndWait();
  TCriticalSection::Guard guard(ShellWatcherLock());
  if (FWaitHandle != INVALID_HANDLE_VALUE) FindCloseChangeNotification(FWaitHandle);
  FWaitHandle = INVALID_HANDLE_VALUE;
}

void TbsShellChangeThread::SetDirectoryOptions(const String& Directory, bool WatchSubTree,
                                               DWORD NotifyOptionFlags) {
  {
    TCriticalSection::Guard guard(ShellWatcherLock());
    FDirectory = Directory;
    FWatchSubTree = WatchSubTree;
    FNotifyOptionFlags = NotifyOptionFlags;
    FWaitChanged = true;
  }
  Wake();
}

void TbsShellChangeThread::SetChangeEvent(TThreadMethod Value) {
  std::lock_guard lock(FState->Lock);
  FState->Handler = std::move(Value);
}

void TbsShellChangeThread::Wake() { FState->Wake.SetEvent(); }

void TbsShellChangeThread::Execute() {
  const std::shared_ptr<TShellChangeState> state = FState;
  const auto reopen = [this] {
    TCriticalSection::Guard guard(ShellWatcherLock());
    if (!FWaitChanged) return;
    if (FWaitHandle != INVALID_HANDLE_VALUE) FindCloseChangeNotification(FWaitHandle);
    FWaitHandle = FindFirstChangeNotification(FDirectory, FWatchSubTree, FNotifyOptionFlags);
    FWaitChanged = false;
  };
  reopen();
  while (!Terminated()) {
    HCHANGE handle;
    {
      TCriticalSection::Guard guard(ShellWatcherLock());
      handle = FWaitHandle;
    }
    const DWORD result = WaitForChangeNotification(handle, {&state->Wake}, INFINITE);
    if (result == WAIT_FAILED) break;
    if (result == WAIT_OBJECT_0 && !Terminated()) {
      try {
        Synchronize([state] {
          TThreadMethod handler;
          {
            std::lock_guard lock(state->Lock);
            if (state->Detached) return;  // the notifier is gone
            handler = state->Handler;
          }
          if (handler) handler();
        });
      } catch (const std::exception& e) {
        std::fprintf(stderr, "Shell change notifier: the handler failed: %s\n", e.what());
        throw;
      }
      FindNextChangeNotification(handle);
    }
    reopen();
  }
}

// ---- TbsCustomShellChangeNotifier ----

TbsCustomShellChangeNotifier::TbsCustomShellChangeNotifier(TComponent* AOwner)
    : TComponent(AOwner) {}

TbsCustomShellChangeNotifier::~TbsCustomShellChangeNotifier() { Stop(); }

void TbsCustomShellChangeNotifier::SetNotifyFilters(TNotifyFilters Value) {
  FFilters = Value;
  Change();
}

void TbsCustomShellChangeNotifier::SetWatchSubTree(bool Value) {
  FWatchSubTree = Value;
  Change();
}

void TbsCustomShellChangeNotifier::SetRoot(const TRoot& Value) {
  if (Value == FRoot) return;
  FRoot = Value;
  Change();
}

void TbsCustomShellChangeNotifier::SetOnChange(TThreadMethod Value) {
  FOnChange = std::move(Value);
  if (FThread && !FThread->Finished()) {
    FThread->SetChangeEvent(FOnChange);
  } else if (FOnChange) {
    Stop();  // a thread that ended by itself
    Start();
  }
}

void TbsCustomShellChangeNotifier::Change() {
  if (FThread && !FThread->Finished())
    FThread->SetDirectoryOptions(FRoot, FWatchSubTree, NotifyFiltersToFlags(FFilters));
}

void TbsCustomShellChangeNotifier::Start() {
  FState = std::make_shared<TShellChangeState>();
  FState->Handler = FOnChange;
  FThread = TThread::Create<TbsShellChangeThread>(FState);
  FThread->SetDirectoryOptions(FRoot, FWatchSubTree, NotifyFiltersToFlags(FFilters));
  FThread->Start();
}

void TbsCustomShellChangeNotifier::Stop() {
  if (!FThread) return;
  {
    std::lock_guard lock(FState->Lock);
    FState->Detached = true;
    FState->Handler = nullptr;
  }
  TbsShellChangeThread* thread = FThread;
  FThread = nullptr;
  thread->Terminate();
  thread->Wake();
  thread->Free();  // joins, serving the main-thread queue (a queued call finds it detached)
}

}  // namespace pl

#pragma once
// A component that watches one folder and runs a handler on the UI thread after each change.
//
// Setting OnChange starts a TbsShellChangeThread, which waits on a directory change notification
// (DirWatch.h) and on its wake-up event, and runs the handler through Synchronize. Changing Root,
// NotifyFilters or WatchSubTree hands the options to the thread and wakes it, so they apply at
// once. Destroying the notifier detaches the handler first, then wakes and joins the thread: a
// change that arrives meanwhile, or a call already queued, never reaches the handler again.
// A folder that cannot be watched reports nothing. An exception from the handler ends the
// watching (it is written to stderr and kept as the thread's FatalException).
// Ownership: the notifier owns its thread. Threads: the properties, construction, destruction and
// the handler belong to the UI thread; the thread only waits and synchronises.

#include <atomic>
#include <memory>
#include <mutex>

#include "platform/core/Component.h"
#include "platform/core/Set.h"
#include "platform/core/String.h"
#include "platform/core/Threads.h"
#include "platform/shell/DirWatch.h"
#include "platform/shell/ShellItems.h"

namespace pl {

enum TNotifyFilter {
  nfFileNameChange,
  nfDirNameChange,
  nfAttributeChange,
  nfSizeChange,
  nfWriteChange,
  nfSecurityChange
};
using TNotifyFilters = TSet<TNotifyFilter>;
// The FILE_NOTIFY_CHANGE_* flags of the filters.
DWORD NotifyFiltersToFlags(TNotifyFilters Filters);

// What a notifier and its thread share: the handler (detached on destruction) and the wake-up.
struct TShellChangeState {
  std::mutex Lock;
  TThreadMethod Handler;  // under Lock
  bool Detached = false;  // under Lock
  TEvent Wake{false, false};
};

class TbsShellChangeThread : public TThread {
 public:
  PL_CLASS(TbsShellChangeThread, TThread)
  // Suspended; the options are not set yet.
  explicit TbsShellChangeThread(std::shared_ptr<TShellChangeState> State);
  ~TbsShellChangeThread() override;

  // Under ShellWatcherLock: stores the options and wakes the thread, which opens a new
  // notification for them (closing the old one) when its wait returns.
  void SetDirectoryOptions(const String& Directory, bool WatchSubTree, DWORD NotifyOptionFlags);
  void SetChangeEvent(TThreadMethod Value);
  // Wakes the thread so that it sees Terminate.
  void Wake();

 protected:
  void Execute() override;

 private:
  std::shared_ptr<TShellChangeState> FState;
  HCHANGE FWaitHandle = INVALID_HANDLE_VALUE;  // under ShellWatcherLock
  String FDirectory;                           // under ShellWatcherLock
  bool FWatchSubTree = false;                  // under ShellWatcherLock
  bool FWaitChanged = false;                   // under ShellWatcherLock
  DWORD FNotifyOptionFlags = 0;                // under ShellWatcherLock
};

class TbsCustomShellChangeNotifier : public TComponent {
 public:
  PL_CLASS(TbsCustomShellChangeNotifier, TComponent)
  explicit TbsCustomShellChangeNotifier(TComponent* AOwner);
  ~TbsCustomShellChangeNotifier() override;

  TNotifyFilters NotifyFilters() const { return FFilters; }
  void SetNotifyFilters(TNotifyFilters Value);
  bool WatchSubTree() const { return FWatchSubTree; }
  void SetWatchSubTree(bool Value);
  const TRoot& Root() const { return FRoot; }
  // An exact compare: paths differ by case.
  void SetRoot(const TRoot& Value);
  const TThreadMethod& OnChange() const { return FOnChange; }
  void SetOnChange(TThreadMethod Value);

  // The running thread (null when none); for tests and the views.
  TbsShellChangeThread* Thread() const { return FThread; }

 private:
  void Change();
  void Start();
  void Stop();

  TNotifyFilters FFilters{nfFileNameChange, nfDirNameChange};
  bool FWatchSubTree = true;
  TRoot FRoot = "/";
  TbsShellChangeThread* FThread = nullptr;
  std::shared_ptr<TShellChangeState> FState;
  TThreadMethod FOnChange;
};

class TbsShellChangeNotifier : public TbsCustomShellChangeNotifier {
 public:
  PL_CLASS(TbsShellChangeNotifier, TbsCustomShellChangeNotifier)
  using TbsCustomShellChangeNotifier::TbsCustomShellChangeNotifier;
};

}  // namespace pl

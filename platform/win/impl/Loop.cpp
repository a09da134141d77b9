// The posted-message queue, the message filter, the idle cycle and the loops.
#include "platform/win/impl/Loop.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Threads.h"
#include "platform/gfx/GdiText.h"
#include "platform/sys/Clock.h"
#include "platform/win/impl/InputRouting.h"
#include "platform/win/impl/Wnd.h"

namespace pl {
namespace impl {
namespace {

const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::User + 0x5A1);
const QEvent::Type kIdleEvent = static_cast<QEvent::Type>(QEvent::User + 0x5A2);

// Receives the wake and idle events on the UI thread.
class Pump final : public QObject {
 public:
  bool event(QEvent* e) override;
};

// The queue is shared with posting threads.
std::mutex gQueueMutex;
std::deque<TMsg> gQueue;
std::atomic<bool> gQuit{false};
std::atomic<int> gQuitCode{0};

std::atomic<bool> gWakePosted{false};
std::atomic<bool> gIdlePosted{false};
Pump* gPump = nullptr;
QTimer* gDeadlineTimer = nullptr;
bool gInitialized = false;

// UI-thread state.
TMessageFilter gFilter;
std::vector<const std::function<bool(TMsg&)>*> gTrackingFilters;  // innermost last
TIdleHook gIdleHook;
std::vector<std::function<void()>> gDeferred;
std::uint64_t gActivity = 0;
std::uint64_t gActivityAtIdleHook = ~std::uint64_t{0};
bool gIdleHookWantsMore = false;
int gHoldPosted = 0;  // GetMessage is taking posted messages itself
int gLoopDepth = 0;
// After a step that ran main-thread calls, the next one gives the posted messages and the window
// system's events (input, paints) their turn first: calls that other threads keep queuing never
// hold a click or a key back for more than one round of them.
bool gOthersTurn = false;
TMsg gCurrent;  // the message being (or last) dispatched

bool Matches(const TMsg& m, HWND hwnd, UINT lo, UINT hi) {
  if (hwnd && m.hwnd != hwnd) return false;
  if (lo == 0 && hi == 0) return true;
  return m.message >= lo && m.message <= hi;
}

void Wake() {
  if (!gPump || gWakePosted.exchange(true)) return;
  QCoreApplication::postEvent(gPump, new QEvent(kWakeEvent));
}

// Takes the first posted message, if any.
bool TakePosted(TMsg* out) {
  std::lock_guard<std::mutex> lock(gQueueMutex);
  if (gQueue.empty()) return false;
  *out = gQueue.front();
  gQueue.pop_front();
  return true;
}

bool QueueEmpty() {
  std::lock_guard<std::mutex> lock(gQueueMutex);
  return gQueue.empty();
}

bool RunQueuedCalls() {
  try {
    if (CheckSynchronize(0)) {
      NoteActivity();
      return true;
    }
  } catch (...) {
    ReportDispatchException(std::current_exception());
    NoteActivity();
    return true;
  }
  return false;
}

// Dispatches one posted message unless GetMessage holds the queue.
bool DispatchOnePosted() {
  if (gHoldPosted > 0) return false;
  TMsg msg;
  if (!TakePosted(&msg)) return false;
  TimerMessageDone(msg);
  FilterAndDispatch(msg);
  return true;
}

bool RunDeferred() {
  if (gDeferred.empty()) return false;
  std::vector<std::function<void()>> actions;
  actions.swap(gDeferred);
  for (auto& action : actions) {
    try {
      action();
    } catch (...) {
      ReportDispatchException(std::current_exception());
    }
  }
  return true;
}

bool AnyWindowNeedsPaint() {
  for (HWND h : AllWindows())
    if (NeedsPaint(h)) return true;
  return false;
}

bool IdleWorkPending() {
  const std::uint64_t now = NowMs();
  return NextTimerDeadline() <= now || NextHoverDeadline() <= now || !gDeferred.empty() ||
         AnyWindowNeedsPaint() || gIdleHookWantsMore ||
         (gIdleHook && gActivityAtIdleHook != gActivity);
}

void PostIdleEvent() {
  if (!gPump || gIdlePosted.exchange(true)) return;
  QCoreApplication::postEvent(gPump, new QEvent(kIdleEvent), Qt::LowEventPriority);
}

bool Pump::event(QEvent* e) {
  if (e->type() == kWakeEvent) {
    gWakePosted = false;
    RunQueuedCalls();
    DispatchOnePosted();
    if (!QueueEmpty() && gHoldPosted == 0) Wake();
    return true;
  }
  if (e->type() == kIdleEvent) {
    gIdlePosted = false;
    RunIdleDuties(true);
    return true;
  }
  return QObject::event(e);
}

}  // namespace

std::uint64_t NowMs() { return CurrentClock().MonotonicMs(); }

TMsg StampedMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return TMsg{hwnd, msg, wParam, lParam, static_cast<DWORD>(NowMs()), VirtualCursorPos()};
}

void NoteActivity() { ++gActivity; }

void PushTrackingFilter(const std::function<bool(TMsg&)>* filter) {
  gTrackingFilters.push_back(filter);
}

void RemoveTrackingFilter(const std::function<bool(TMsg&)>* filter) {
  std::erase(gTrackingFilters, filter);
}

bool FilterMessage(TMsg& msg) {
  if (!gTrackingFilters.empty()) {
    try {
      if ((*gTrackingFilters.back())(msg)) return true;
    } catch (...) {
      ReportDispatchException(std::current_exception());
      return true;
    }
  }
  if (!gFilter) return false;
  const TMessageFilter filter = gFilter;  // it may replace itself
  try {
    const bool handled = filter(msg);
    return handled || msg.message == 0;
  } catch (...) {
    ReportDispatchException(std::current_exception());
    return true;
  }
}

bool FilterAndDispatch(TMsg& msg) {
  NoteActivity();
  gCurrent = msg;
  if (FilterMessage(msg)) return false;
  DispatchMessage(&msg);
  return true;
}

bool RunIdleDuties(bool withHook) {
  bool did = false;
  did |= PostDueTimers();
  if (AnyWindowNeedsPaint()) {
    PaintPendingWindows();
    did = true;
  }
  did |= RunMouseTracking();
  if (withHook && gIdleHook && (gIdleHookWantsMore || gActivityAtIdleHook != gActivity)) {
    gActivityAtIdleHook = gActivity;
    const TIdleHook hook = gIdleHook;
    try {
      gIdleHookWantsMore = !hook();
    } catch (...) {
      gIdleHookWantsMore = false;
      ReportDispatchException(std::current_exception());
    }
    did = true;
  }
  did |= RunDeferred();
  ArmDeadline();
  // Posted timers (and whatever the hook posted) are dispatched by the loop.
  if (!QueueEmpty()) Wake();
  return did;
}

void RemovePosted(const std::function<bool(const TMsg&)>& pred) {
  std::lock_guard<std::mutex> lock(gQueueMutex);
  std::erase_if(gQueue, pred);
}

void ArmDeadline() {
  if (!gDeadlineTimer) return;
  if (&CurrentClock() != &RealClock()) {
    gDeadlineTimer->stop();
    return;
  }
  const std::uint64_t next = std::min(NextTimerDeadline(), NextHoverDeadline());
  if (next == UINT64_MAX) {
    gDeadlineTimer->stop();
    return;
  }
  const std::uint64_t now = NowMs();
  const std::uint64_t wait = next > now ? next - now : 0;
  gDeadlineTimer->start(static_cast<int>(std::min<std::uint64_t>(wait, 0x7FFFFFFF)));
}

void ResetLoopState() {
  {
    std::lock_guard<std::mutex> lock(gQueueMutex);
    gQueue.clear();
  }
  ResetQuit();
  gFilter = nullptr;
  gIdleHook = nullptr;
  gIdleHookWantsMore = false;
  gActivityAtIdleHook = ~std::uint64_t{0};
  RunDeferred();
  gCurrent = TMsg{};
}

}  // namespace impl

using namespace impl;

// ---- Start-up ------------------------------------------------------------------------------------

void InitPlatform(int& argc, char** argv) {
  if (gInitialized) return;
  if (!std::getenv("QT_QPA_PLATFORM") && std::getenv("DISPLAY"))
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  if (QCoreApplication::instance() && !qobject_cast<QApplication*>(QCoreApplication::instance()))
    throw Exception("InitPlatform: an application object without widgets exists already");
  if (!QCoreApplication::instance()) {
    // Lives for the rest of the process, as the program's application object.
    static QApplication* app = new QApplication(argc, argv);
    app->setQuitOnLastWindowClosed(false);
  }
  SetMainThread();
  InitGraphics();
  gPump = new Pump();
  gPump->setParent(QCoreApplication::instance());
  gDeadlineTimer = new QTimer(gPump);
  gDeadlineTimer->setSingleShot(true);
  QObject::connect(gDeadlineTimer, &QTimer::timeout, gPump, [] { PostIdleEvent(); });
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                   gPump, [] {
                     if (!QueueEmpty() && gHoldPosted == 0) Wake();
                     if (IdleWorkPending()) PostIdleEvent();
                   });
  AddDestroyObserver(&DropWindowTimers);
  AddDestroyObserver([](HWND hwnd) { InputWindowGone(hwnd, true); });
  SetMainQueueWakeHook([] { Wake(); });
  SetMessagePumpHook([] { ProcessMessages(); });
  gInitialized = true;
}

bool PlatformInitialized() { return gInitialized; }

// ---- Posting -------------------------------------------------------------------------------------

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Off the UI thread the registry cannot be asked; a stale window is skipped at dispatch.
  if (hwnd && IsMainThread() && !FindWnd(hwnd)) return FALSE;
  const TMsg m = StampedMessage(hwnd, msg, wParam, lParam);
  {
    std::lock_guard<std::mutex> lock(gQueueMutex);
    gQueue.push_back(m);
  }
  Wake();
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  gQuitCode = exitCode;
  gQuit = true;
  Wake();
}

bool QuitPosted() { return gQuit; }
int QuitExitCode() { return gQuitCode; }
void ResetQuit() {
  gQuit = false;
  gQuitCode = 0;
}

namespace {
// Takes (or copies) the first matching posted message.
bool FindPosted(TMsg* msg, HWND hwnd, UINT lo, UINT hi, bool remove) {
  std::lock_guard<std::mutex> lock(gQueueMutex);
  for (auto it = gQueue.begin(); it != gQueue.end(); ++it) {
    if (!Matches(*it, hwnd, lo, hi)) continue;
    *msg = *it;
    if (remove) gQueue.erase(it);
    return true;
  }
  return false;
}

TMsg QuitMessage() {
  return StampedMessage(nullptr, WM_QUIT, static_cast<WPARAM>(gQuitCode.load()), 0);
}
}  // namespace

BOOL PeekMessage(TMsg* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  CheckUiThread("PeekMessage");
  if (!msg) return FALSE;
  const bool remove = (removeFlags & PM_REMOVE) != 0;
  if (FindPosted(msg, hwnd, filterMin, filterMax, remove)) {
    if (remove) TimerMessageDone(*msg);
    return TRUE;
  }
  if (gQuit && Matches(QuitMessage(), nullptr, filterMin, filterMax)) {
    *msg = QuitMessage();
    if (remove) gQuit = false;
    return TRUE;
  }
  return FALSE;
}

BOOL GetMessage(TMsg* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  CheckUiThread("GetMessage");
  if (!msg) return -1;
  ++gHoldPosted;
  struct Release {
    ~Release() {
      --gHoldPosted;
      if (!QueueEmpty()) Wake();
    }
  } release;
  for (;;) {
    if (PeekMessage(msg, hwnd, filterMin, filterMax, PM_REMOVE))
      return msg->message == WM_QUIT ? FALSE : TRUE;
    RunQueuedCalls();
    if (PeekMessage(msg, hwnd, filterMin, filterMax, PM_NOREMOVE)) continue;
    if (!RunIdleDuties(true))
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

BOOL TranslateMessage(const TMsg* msg) {
  CheckUiThread("TranslateMessage");
  return msg && (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP ||
                 msg->message == WM_SYSKEYDOWN || msg->message == WM_SYSKEYUP);
}

LRESULT DispatchMessage(const TMsg* msg) {
  CheckUiThread("DispatchMessage");
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam != 0 && RunTimerCallback(*msg)) return 0;
  if (!msg->hwnd || !PeekWnd(msg->hwnd)) return 0;
  return GuardedCall(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessagePos() {
  CheckUiThread("GetMessagePos");
  return static_cast<DWORD>(MAKELPARAM(static_cast<std::uint16_t>(gCurrent.pt.X),
                                       static_cast<std::uint16_t>(gCurrent.pt.Y)));
}

LONG GetMessageTime() {
  CheckUiThread("GetMessageTime");
  return static_cast<LONG>(gCurrent.time);
}

// ---- Hooks ---------------------------------------------------------------------------------------

TMessageFilter SetMessageFilter(TMessageFilter filter) {
  CheckUiThread("SetMessageFilter");
  TMessageFilter previous = std::move(gFilter);
  gFilter = std::move(filter);
  return previous;
}

TIdleHook SetIdleHook(TIdleHook hook) {
  CheckUiThread("SetIdleHook");
  TIdleHook previous = std::move(gIdleHook);
  gIdleHook = std::move(hook);
  gIdleHookWantsMore = false;
  return previous;
}

void DeferFree(std::function<void()> action) {
  CheckUiThread("DeferFree");
  if (!action) return;
  gDeferred.push_back(std::move(action));
}

// ---- Loops ---------------------------------------------------------------------------------------

bool ProcessOneMessage() {
  CheckUiThread("ProcessOneMessage");
  const std::uint64_t before = gActivity;
  if (!gOthersTurn) {
    if (RunQueuedCalls()) {
      gOthersTurn = true;
      return true;
    }
    if (DispatchOnePosted()) return true;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return gActivity != before;
  }
  gOthersTurn = false;
  const bool posted = DispatchOnePosted();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (posted || gActivity != before) return true;
  gOthersTurn = RunQueuedCalls();
  return gOthersTurn;
}

void ProcessMessages() {
  CheckUiThread("ProcessMessages");
  for (;;) {
    bool did = false;
    while (ProcessOneMessage()) did = true;
    did |= RunIdleDuties(false);
    if (!did && QueueEmpty()) return;
  }
}

void HandleMessage() {
  CheckUiThread("HandleMessage");
  if (gQuit) return;
  if (ProcessOneMessage()) return;
  if (RunIdleDuties(true)) return;
  if (gQuit) return;
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

int RunMessageLoop() {
  CheckUiThread("RunMessageLoop");
  ++gLoopDepth;
  while (!gQuit) HandleMessage();
  --gLoopDepth;
  return gQuitCode;
}

bool RunModalLoop(const std::function<bool()>& done) {
  CheckUiThread("RunModalLoop");
  ++gLoopDepth;
  struct Leave {
    ~Leave() { --gLoopDepth; }
  } leave;
  for (;;) {
    if (done()) return true;
    if (gQuit) return false;
    HandleMessage();
  }
}

int LoopDepth() { return gLoopDepth; }

}  // namespace pl

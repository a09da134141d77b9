// Window and callback timers on the layer clock.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/sys/Clock.h"
#include "platform/win/impl/Loop.h"
#include "platform/win/impl/Wnd.h"

namespace pl {
namespace impl {
namespace {

constexpr UINT kMinimumElapse = 10, kMaximumElapse = 0x7FFFFFFF;

struct Timer {
  HWND hwnd;
  UINT_PTR id = 0;
  UINT interval = 0;
  std::uint64_t deadline = 0;
  TIMERPROC proc;
  LPARAM serial = 0;     // WM_TIMER's lParam when proc is set; unique per SetTimer
  bool pending = false;  // a WM_TIMER of this timer is queued
};

std::vector<Timer> gTimers;  // in creation order
LPARAM gNextSerial = 1;

Timer* FindTimer(HWND hwnd, UINT_PTR id) {
  for (Timer& t : gTimers)
    if (t.hwnd == hwnd && t.id == id) return &t;
  return nullptr;
}

UINT_PTR FreeThreadTimerId() {
  UINT_PTR id = 1;
  while (FindTimer(nullptr, id)) ++id;
  return id;
}

void DropPostedTimers(HWND hwnd, bool anyId, UINT_PTR id) {
  RemovePosted([&](const TMsg& m) {
    return m.message == WM_TIMER && m.hwnd == hwnd && (anyId || m.wParam == id);
  });
}

}  // namespace

bool PostDueTimers() {
  const std::uint64_t now = NowMs();
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < gTimers.size(); ++i)
    if (!gTimers[i].pending && gTimers[i].deadline <= now) due.push_back(i);
  std::stable_sort(due.begin(), due.end(), [](std::size_t a, std::size_t b) {
    return gTimers[a].deadline < gTimers[b].deadline;
  });
  for (std::size_t i : due) {
    Timer& t = gTimers[i];
    t.pending = true;
    t.deadline = now + t.interval;
    PostMessage(t.hwnd, WM_TIMER, t.id, t.proc ? t.serial : 0);
  }
  return !due.empty();
}

std::uint64_t NextTimerDeadline() {
  std::uint64_t next = UINT64_MAX;
  for (const Timer& t : gTimers)
    if (!t.pending) next = std::min(next, t.deadline);
  return next;
}

void DropWindowTimers(HWND hwnd) {
  std::erase_if(gTimers, [&](const Timer& t) { return t.hwnd == hwnd; });
  DropPostedTimers(hwnd, true, 0);
}

bool RunTimerCallback(const TMsg& msg) {
  const Timer* t = FindTimer(msg.hwnd, msg.wParam);
  if (!t || !t->proc || t->serial != msg.lParam) return false;
  const TIMERPROC proc = t->proc;  // the callback may kill or reset its timer
  try {
    proc(msg.hwnd, WM_TIMER, msg.wParam, static_cast<DWORD>(NowMs()));
  } catch (...) {
    ReportDispatchException(std::current_exception());
  }
  return true;
}

void TimerMessageDone(const TMsg& msg) {
  if (msg.message != WM_TIMER) return;
  if (Timer* t = FindTimer(msg.hwnd, msg.wParam)) t->pending = false;
}

void ResetTimers() {
  gTimers.clear();
  RemovePosted([](const TMsg& m) { return m.message == WM_TIMER; });
}

}  // namespace impl

using namespace impl;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  CheckUiThread("SetTimer");
  if (hwnd && !FindWnd(hwnd)) return 0;
  const UINT interval = std::clamp(elapseMs, kMinimumElapse, kMaximumElapse);
  if (!hwnd && (id == 0 || !FindTimer(nullptr, id))) id = FreeThreadTimerId();
  Timer* t = FindTimer(hwnd, id);
  if (!t) {
    gTimers.push_back(Timer{});
    t = &gTimers.back();
    t->hwnd = hwnd;
    t->id = id;
    t->serial = gNextSerial++;
  }
  t->interval = interval;
  t->deadline = NowMs() + interval;
  t->proc = std::move(proc);
  ArmDeadline();
  return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  CheckUiThread("KillTimer");
  const auto before = gTimers.size();
  std::erase_if(gTimers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (gTimers.size() == before) return FALSE;
  DropPostedTimers(hwnd, false, id);
  ArmDeadline();
  return TRUE;
}

}  // namespace pl

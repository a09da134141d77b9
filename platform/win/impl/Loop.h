#pragma once
// Private links between the loop, the timers and the input router. UI thread unless noted.

#include <cstdint>
#include <functional>

#include "platform/win/MessageLoop.h"

namespace pl::impl {

// The message filter: true when the message must not be dispatched (handled, or its id zeroed).
// The innermost tracking filter is asked first, then the public one. An exception from either is
// reported and the message dropped.
bool FilterMessage(TMsg& msg);

// Tracking filters of the layer's own modal loops (move/size, caption buttons, scroll bars):
// a stack beside the public filter, so that a loop takes its input without touching the filter
// that the program installs or replaces meanwhile. The caller keeps `filter` alive until it
// removes it; removal order need not be strict.
void PushTrackingFilter(const std::function<bool(TMsg&)>* filter);
void RemoveTrackingFilter(const std::function<bool(TMsg&)>* filter);

// Filter then dispatch: what the loop does with a posted message and the router with a translated
// input message. Makes the message the current one for GetMessagePos/GetMessageTime. Answers
// whether the message was dispatched (false: the filter took it).
bool FilterAndDispatch(TMsg& msg);

// Something happened that the idle hook should hear about (a message was dispatched, input was
// routed, main-thread calls ran).
void NoteActivity();

// The idle duties: due timers posted, paints, mouse tracking, deferred frees; the idle hook too
// when withHook and something happened since it last ran (or it asked to run again). Answers
// whether it did anything (running the hook counts).
bool RunIdleDuties(bool withHook);

// Timers: post WM_TIMER for the due ones in deadline order (true when any); the next deadline on
// the layer clock (UINT64_MAX when none); forget a destroyed window's timers; the WM_TIMER
// callback of a message (false when the message is no callback timer's).
bool PostDueTimers();
std::uint64_t NextTimerDeadline();
void DropWindowTimers(HWND hwnd);
bool RunTimerCallback(const TMsg& msg);
// A WM_TIMER of a timer left the queue (dispatched or dropped): it may post again.
void TimerMessageDone(const TMsg& msg);
// Drops the queued messages matching pred (KillTimer, tests).
void RemovePosted(const std::function<bool(const TMsg&)>& pred);
// Forgets every timer (tests).
void ResetTimers();
// Re-arms the real-time wake for the next timer or hover deadline (no effect on a fake clock).
void ArmDeadline();

// Mouse tracking's idle step (leave and hover notices); its next hover deadline.
bool RunMouseTracking();
std::uint64_t NextHoverDeadline();

// Resets the loop's state for tests: queue, quit request, filter, idle hook, deferred actions.
void ResetLoopState();

// The layer clock in ms.
std::uint64_t NowMs();
// A message stamped with the layer clock and the virtual cursor. Any thread.
TMsg StampedMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace pl::impl

#pragma once
// Start-up, the message queue, the loop and its idle cycle, and window timers.
//
// - InitPlatform makes the application object, the fonts and the main thread; everything else
//   here needs it (tests call testkit::InitTestPlatform, which calls it).
// - PostMessage appends to one FIFO queue from any thread and wakes the UI thread. The UI thread
//   runs the queued main-thread calls (Threads.h), then the posted messages one at a time; posted
//   messages and translated input both pass the message filter before they are dispatched.
// - When the loop is about to wait, the idle cycle posts due WM_TIMERs, paints invalid windows,
//   sends mouse leave/hover notices, runs the idle hooks and then the deferred frees.
// - Timers run on the layer clock (CurrentClock(), a FakeClock in tests).
// Threads: PostMessage, PostQuitMessage, QuitPosted and QuitExitCode may be called from any thread;
// every other function is UI-thread only and raises EThread elsewhere. Hooks, callbacks and
// deferred actions always run on the UI thread.

#include <cstdint>
#include <functional>

#include "platform/win/Messages.h"

namespace pl {

// ---- Start-up ----------------------------------------------------------------------------------

// Called once by the main thread before any window exists: picks the display (QT_QPA_PLATFORM
// when set, else xcb when DISPLAY is set), creates the application object, loads the fonts, marks
// the main thread and lets the event loop serve the main-thread queue. A second call does nothing.
void InitPlatform(int& argc, char** argv);
bool PlatformInitialized();

// ---- Posting -------------------------------------------------------------------------------------

// Any thread. Appends the message to the queue; a null window posts a thread message that only
// the message filter sees. FALSE (ERROR_INVALID_WINDOW_HANDLE) for a stale window.
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Any thread. Makes the loops end: RunMessageLoop returns exitCode, modal loops unwind.
void PostQuitMessage(int exitCode);
// The quit request: whether one is pending and its code. ResetQuit forgets it (tests, restarts).
bool QuitPosted();
int QuitExitCode();
void ResetQuit();

constexpr UINT PM_NOREMOVE = 0x0000, PM_REMOVE = 0x0001, PM_NOYIELD = 0x0002;

// Looks at the posted messages for `hwnd` (null = any window and thread messages) with an id in
// [filterMin, filterMax] (both 0 = any) without waiting; PM_REMOVE takes the message out. A
// pending quit request gives WM_QUIT (removed with PM_REMOVE only when nothing else matches).
BOOL PeekMessage(TMsg* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits (running Qt events, main-thread calls and the idle cycle) until a matching message is
// posted and takes it out: 0 for WM_QUIT, -1 for a null msg, else nonzero.
BOOL GetMessage(TMsg* msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Characters are made by the input translation itself (one WM_CHAR per code point after the key
// message), so this only answers whether msg is a key message.
BOOL TranslateMessage(const TMsg* msg);
// Sends the message to its window (a WM_TIMER with a callback calls the callback instead); the
// result of the window procedure, 0 for a thread message or a stale window.
LRESULT DispatchMessage(const TMsg* msg);
// The time (layer clock, ms) and cursor position (MAKELPARAM-style screen point) of the message
// being dispatched, else of the last one.
DWORD GetMessagePos();
LONG GetMessageTime();

// ---- Pre-dispatch and idle hooks -----------------------------------------------------------------

// Sees every posted and every translated input message before it is dispatched. Answers Handled
// (the message is not dispatched); setting msg.message to 0 drops it too. One filter is installed;
// the control framework chains its own handlers inside it. Returns the previous filter.
using TMessageFilter = std::function<bool(TMsg& msg)>;
TMessageFilter SetMessageFilter(TMessageFilter filter);

// Runs once per idle cycle after the paints; answers Done (true: nothing more to do, the loop may
// wait; false: call again before waiting). Returns the previous hook.
using TIdleHook = std::function<bool()>;
TIdleHook SetIdleHook(TIdleHook hook);

// Runs `action` (typically deleting an object) after the message being handled, at the next idle
// cycle or ProcessMessages, in the order deferred. Never frees anything inside its own handler.
void DeferFree(std::function<void()> action);
template <class T>
void DeferDelete(T* object) {
  DeferFree([object] { delete object; });
}

// ---- Running the loop ----------------------------------------------------------------------------

// One step: a Qt event batch, the main-thread calls and one posted message. Answers whether
// anything was done.
bool ProcessOneMessage();
// Repeats ProcessOneMessage and the idle duties (timers, paints, deferred frees; not the idle
// hook) until nothing is pending. Never waits.
void ProcessMessages();
// One step of a loop: ProcessOneMessage, else the idle cycle (with the idle hook) and, when that
// is done, a wait for the next event. Returns at once when a quit is pending.
void HandleMessage();
// Runs until PostQuitMessage and returns its exit code (the request stays pending).
int RunMessageLoop();
// A nested loop for modal states (move/size loop, modal forms): HandleMessage until done()
// answers true or a quit is pending. Answers done()'s last answer.
bool RunModalLoop(const std::function<bool()>& done);
// Nesting depth of RunModalLoop/RunMessageLoop (0 outside any loop).
int LoopDepth();

// ---- Timers --------------------------------------------------------------------------------------

using UINT_PTR = std::uintptr_t;
using TIMERPROC = std::function<void(HWND hwnd, UINT msg, UINT_PTR id, DWORD time)>;

// Starts or restarts (with the new interval) timer (hwnd, id); elapse is clamped to [10 ms,
// 0x7FFFFFFF]. With a null window the id is chosen here and returned. Due timers post one
// WM_TIMER (wParam id, lParam nonzero when a callback is set) at idle, never more than one pending
// per timer, in deadline order; the next deadline is then now + interval. 0 for a stale window.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc = {});
// Stops the timer and drops its pending WM_TIMER. FALSE when there is no such timer.
BOOL KillTimer(HWND hwnd, UINT_PTR id);

}  // namespace pl

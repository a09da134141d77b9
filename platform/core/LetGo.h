#pragma once
// The process's record of the threads that their owners let go: threads the owner could not wait
// for when it went (a worker stuck in an open that no interrupt reaches) or that free themselves
// (a TThread with FreeOnTerminate). A reaper thread of the record joins each one once it has
// ended, so none is left unjoined (the reaper itself runs detached while there is work: it touches
// nothing but the record); the program's end waits for them (JoinLetGo, EndProcess)
// before the static objects that they may still use are destroyed.
//
// Ownership: the record owns the threads handed to it. It is the process's one
// (never destroyed: threads let go may outlive every static object of a process that ends without
// EndProcess). Threads: LetGo and LetGoCount from any thread; JoinLetGo and EndProcess on the main
// thread at the process's end, once every owner that lets threads go is gone (or from any thread:
// the wait then serves no queue).

#include <chrono>
#include <thread>

namespace pl {

// Hands over AThread, which ends on its own; the record joins it once it has ended. A thread that
// cannot be recorded (out of memory) is detached.
void LetGo(std::thread AThread) noexcept;
// The threads let go and not joined yet.
int LetGoCount();
// Waits up to ABound for every thread let go to end and be joined. On the main thread it serves
// the main-thread queue meanwhile (a thread's log line may wait for it); a queued call that throws
// leaves through it. Answers how many are left (0: all joined).
int JoinLetGo(std::chrono::milliseconds ABound);
// The process's end, on the main thread once the owners are gone: JoinLetGo(ABound), reporting on
// the standard error a queued call that throws meanwhile. Returns AExitCode when every thread let
// go was joined and not AAtOnce. Otherwise a thread is still running (stuck in a call that
// nothing interrupts; AAtOnce: a thread of the caller's own): says so on the standard error for
// a thread let go, flushes the standard output and error and ends the process at once with
// AExitCode, without the static destructors that the thread may still run into, nor the flush of
// other streams, which one that the thread writes may hold up.
int EndProcess(int AExitCode, std::chrono::milliseconds ABound, bool AAtOnce = false);

}  // namespace pl

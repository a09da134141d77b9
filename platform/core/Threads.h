#pragma once
// Threads, the main-thread queue and kernel objects.

namespace pl {

// Marks the calling thread as the main (UI) thread. Called once at start-up.
void SetMainThread();
bool IsMainThread();

}  // namespace pl

#pragma once
// The threads that hold, open or close audio devices: a system sound's thread, which has its
// device opened, plays it and closes it, the audio output's thread, which starts SDL's audio and
// opens the devices (SdlAudio.h), and the threads that close a preview's device. A device's close
// waits for the device's own thread, and that waits for the driver or the sound server to take
// its data; one that stops taking data holds the close for good, and a sound server that does
// not answer holds a start or an open. So no caller waits for these threads beyond a bound of
// its own choosing. The record joins each thread once it has ended (at the next
// start or wait); one that never ends is left running until the process ends.
//
// Ownership: the record is the process's one and owns its threads; it is never destroyed (its
// threads may outlive every static object). Threads: any thread may call these functions.

#include <chrono>
#include <functional>

namespace pl {

// Runs ABody on a new thread of the record's. AOwner (any address, or null) names whose thread it
// is, for WaitAudioThreads. ABody must not throw. False when no thread can be made: ABody has
// not run.
bool StartAudioThread(std::function<void()> ABody, const void* AOwner = nullptr);

// Waits up to ABound for the threads started for AOwner (null: every thread) to end. True when
// none of them is left.
bool WaitAudioThreads(std::chrono::milliseconds ABound, const void* AOwner = nullptr);

}  // namespace pl

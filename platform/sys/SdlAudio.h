#pragma once
// SDL's audio output, for the whole process: the one place that starts it and opens its devices.
// SDL allows one thread at a time in its audio start, and a sound server that does not answer
// holds a start or an open for good. So both run, one at a time and in the order asked, on the
// output's own thread (an audio thread, AudioThreads.h), and no caller waits for one beyond a
// bound of its own: an open answered after its caller gave up has its device closed at once.
// The output starts with the first open that needs it (a failed start is tried again by the next
// open) and stays up until the process ends. A device is its opener's from then on: its calls
// are in SdlAudioCalls(), and it closes it on an audio thread of its own, which no caller waits
// for (a device that stops taking data holds its close for good).
//
// SDL is bound here from <ExePath>/LibAV/ when the library is there, else by soname, and once
// bound stays loaded for the process's life: a thread of its audio driver may run until the
// process ends. The media loader binds the same file for SDL's other subsystems; SDL's audio is
// never started anywhere else.
//
// Ownership: the output is the process's one and is never destroyed (its thread may outlive every
// static object). Threads: any thread may call these functions.

#include <SDL2/SDL.h>

#include <chrono>
#include <functional>

#include "platform/core/String.h"

namespace pl {

// SDL's calls on a device that is open (its opener's, between the open and the close) and on WAV
// files.
struct TSdlAudioCalls {
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
  decltype(&SDL_LockAudioDevice) LockAudioDevice = nullptr;
  decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice = nullptr;
  decltype(&SDL_QueueAudio) QueueAudio = nullptr;
  decltype(&SDL_GetQueuedAudioSize) GetQueuedAudioSize = nullptr;
  // Returns once the device's own thread has ended, which waits for the driver to take its data.
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
  decltype(&SDL_RWFromFP) RWFromFP = nullptr;
  decltype(&SDL_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&SDL_FreeWAV) FreeWAV = nullptr;
  // Frees SDL's error text of the calling thread; a thread of the caller's that made SDL calls
  // calls it before it ends.
  decltype(&SDL_TLSCleanup) TLSCleanup = nullptr;
};

// Binds SDL unless done: null when it cannot be loaded.
const TSdlAudioCalls* SdlAudioCalls();

// The answer to an open.
struct TSdlAudioDevice {
  SDL_AudioDeviceID Id = 0;  // 0: no device
  SDL_AudioSpec Obtained{};  // what the device plays
  String Driver;             // SDL's audio driver ("pulseaudio", "alsa", "dummy"...)
  bool Refused = false;      // the output answered without a device (Error says why)
  String Error;              // why there is no device
};

// Opens the default output device for ADesired (its format, rate, channels and buffer as asked),
// starting the output first unless it is up. Waits for the answer until ADeadline, or until
// AGivenUp() holds (asked every 10 ms; may be empty), and gives the open up then: Id 0, Refused
// false, and a device that opens later is closed. A callback device starts paused.
TSdlAudioDevice OpenSdlAudioDevice(const SDL_AudioSpec& ADesired,
                                   std::chrono::steady_clock::time_point ADeadline,
                                   const std::function<bool()>& AGivenUp = {});

// Runs ACall on this thread unless SDL's audio has started or is being started (none starts
// meanwhile); false, and ACall has not run, otherwise. For a call that would pull from under the
// output's threads what they use: SDL_Quit frees the hints that a start, an open and a device's
// own thread read.
bool RunBeforeSdlAudio(const std::function<void()>& ACall);

}  // namespace pl

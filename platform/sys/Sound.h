#pragma once
// Playing WAV files. One sound plays at a time: a new sound stops the last. A sound holds an
// audio device only while it plays: the device closes when the sound has played or is stopped,
// on the sound's own thread (AudioThreads.h), which no caller waits for. PlaySound goes to the
// current SoundSink, which is shared; SetSoundSink swaps it (tests install a recorder). Any
// thread may call these functions.

#include <cstdint>
#include <memory>

#include "platform/core/String.h"

namespace pl {

inline constexpr uint32_t SND_SYNC = 0x00000000;       // return when the sound has played
inline constexpr uint32_t SND_ASYNC = 0x00000001;      // return at once
inline constexpr uint32_t SND_NODEFAULT = 0x00000002;  // no fall-back sound (there never is one)
inline constexpr uint32_t SND_PURGE = 0x00000040;      // stop the current sound
inline constexpr uint32_t SND_FILENAME = 0x00020000;   // the name is a file (it always is)

// Where sounds go.
class SoundSink {
 public:
  virtual ~SoundSink() = default;
  // Stops the current sound and starts `file`; with `wait`, returns when it has played and its
  // device is closed (or another call stopped it). False for a missing or unreadable file or no
  // audio device; without `wait`, a device that takes long to answer its open counts as one.
  virtual bool Play(const String& file, bool wait) = 0;
  // Stops the current sound; its device closes soon after, without this waiting for it
  // (WaitAudioThreads does).
  virtual void Stop() = 0;
};

// Null restores the default: SDL2 audio, bound at run time from <ExePath>/LibAV/ when the
// library is there, else by soname.
void SetSoundSink(std::shared_ptr<SoundSink> sink);
std::shared_ptr<SoundSink> CurrentSoundSink();

// Plays the WAV file `name`. A null or empty name, or SND_PURGE, stops the current sound and
// returns true.
bool PlaySound(const char* name, uint32_t flags);
inline bool PlaySound(const String& name, uint32_t flags) { return PlaySound(name.c_str(), flags); }

}  // namespace pl

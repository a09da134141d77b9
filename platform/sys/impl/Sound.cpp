#include "platform/sys/Sound.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>

#include "platform/core/Service.h"
#include "platform/sys/AudioThreads.h"
#include "platform/sys/SdlAudio.h"

namespace pl {
namespace {

// What the sink shares with its sounds' threads; its lock guards the sounds' fields too.
struct TSoundOutput {
  std::mutex Mutex;
  std::condition_variable Changed;
  std::set<std::uint64_t> Active;  // the sounds whose thread may hold a device, by number
  std::uint64_t Next = 0;          // the next sound's number
};

// One sound.
struct TSound {
  std::uint64_t Number = 0;
  bool Ended = false;    // stopped or replaced: its thread closes the device now
  bool Opened = false;   // its device was opened and the sound queued
  bool Refused = false;  // no device was had for it
  bool Closed = false;   // its thread is done: no device of it is open
};

// Plays each WAV on its own audio device, queued whole. Each sound has a thread of its own
// (StartAudioThread), which has the device opened (SdlAudio.h), plays the sound and closes the
// device once the sound has played or has been ended: no device outlives its sound, and none
// stays open for the next user of the audio output (a driver or card with one device at a time).
// No call waits for a device's open or close beyond kOpenAnswerBound: a new sound or a stop only
// tells the thread, and a device that will not close, or an output that does not answer, holds
// up nothing but that thread. Play and Stop run one at a time; a synchronous Play waits without
// blocking them.
class SdlSoundSink : public SoundSink {
 public:
  ~SdlSoundSink() override { Stop(); }

  bool Play(const String& file, bool wait) override {
    std::unique_lock control(control_);
    EndSound();
    const TSdlAudioCalls* sdl = SdlAudioCalls();
    SDL_RWops* source = sdl ? OpenWav(*sdl, file) : nullptr;
    if (!source) return false;
    TWav wav;
    if (!sdl->LoadWAV_RW(source, 1, &wav.Spec, &wav.Samples, &wav.Length)) return false;
    auto sound = std::make_shared<TSound>();
    {
      std::lock_guard lock(output_->Mutex);
      sound->Number = output_->Next++;
      output_->Active.insert(sound->Number);
    }
    if (!StartAudioThread([sdl, output = output_, sound, wav] { PlayOut(*sdl, *output, *sound, wav); })) {
      sdl->FreeWAV(wav.Samples);
      std::lock_guard lock(output_->Mutex);
      output_->Active.erase(sound->Number);
      return false;
    }
    current_ = sound;
    control.unlock();
    std::unique_lock lock(output_->Mutex);
    if (wait)
      output_->Changed.wait(lock, [&] { return sound->Ended || sound->Closed; });
    else
      output_->Changed.wait_for(lock, kOpenAnswerBound, [&] { return sound->Opened || sound->Refused || sound->Ended; });
    // A device that has not answered yet plays the sound once it has.
    return !sound->Refused;
  }

  void Stop() override {
    std::lock_guard control(control_);
    EndSound();
  }

 private:
  // How long an asynchronous Play waits for the device's open to answer, to report a refusal;
  // an open takes a few milliseconds where the output works.
  static constexpr std::chrono::milliseconds kOpenAnswerBound{100};
  // How long a sound waits for its device, and how long one refused a device waits for the
  // earlier sounds' devices to close: a cue played later than that comes too late.
  static constexpr std::chrono::seconds kOpenBound{2};
  static constexpr std::chrono::seconds kEarlierCloseBound{2};

  // A WAV file's samples, as SDL loaded them (freed with FreeWAV).
  struct TWav {
    SDL_AudioSpec Spec{};
    Uint8* Samples = nullptr;
    Uint32 Length = 0;
  };

  // The file's stream for SDL, or null: only a regular file, as the open found it (a pipe would
  // wait for a writer; one opened without waiting is refused).
  static SDL_RWops* OpenWav(const TSdlAudioCalls& sdl, const String& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    FILE* stream = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? ::fdopen(fd, "rb") : nullptr;
    if (!stream) {
      ::close(fd);
      return nullptr;
    }
    SDL_RWops* source = sdl.RWFromFP(stream, SDL_TRUE);  // closes the file with the stream
    if (!source) std::fclose(stream);
    return source;
  }

  // The sound's thread: has the device opened, waits until the sound has played (SDL reports no
  // end of a queue, so it looks every 10 ms) or is ended, then closes the device.
  static void PlayOut(const TSdlAudioCalls& sdl, TSoundOutput& output, TSound& sound, TWav wav) {
    wav.Spec.callback = nullptr;  // queued playback
    wav.Spec.userdata = nullptr;
    wav.Spec.samples = 0;  // SDL's ~46 ms buffer, so closing the device answers quickly
    const auto ended = [&] {
      std::lock_guard lock(output.Mutex);
      return sound.Ended;
    };
    const auto open = [&] {
      TSdlAudioDevice device = OpenSdlAudioDevice(wav.Spec, std::chrono::steady_clock::now() + kOpenBound, ended);
      if (device.Id != 0 && sdl.QueueAudio(device.Id, wav.Samples, wav.Length) != 0) {
        sdl.CloseAudioDevice(device.Id);
        device.Id = 0;
      }
      return device;
    };
    std::unique_lock lock(output.Mutex);
    TSdlAudioDevice device;
    const bool asked = !sound.Ended;  // else ended before its open: none is made
    if (asked) {
      lock.unlock();
      device = open();
      lock.lock();
      // Refused while an earlier sound's device still closes: with one device at a time, the
      // output is free once that close is done.
      if (device.Refused && *output.Active.begin() != sound.Number) {
        output.Changed.wait_for(lock, kEarlierCloseBound,
                                [&] { return sound.Ended || *output.Active.begin() == sound.Number; });
        if (!sound.Ended) {
          lock.unlock();
          device = open();
          lock.lock();
        }
      }
    }
    lock.unlock();
    sdl.FreeWAV(wav.Samples);
    if (device.Id != 0) {
      sdl.PauseAudioDevice(device.Id, 0);
      // The device's last buffer still plays once the queue is empty.
      const SDL_AudioSpec& obtained = device.Obtained;
      const auto tail =
          std::chrono::milliseconds(obtained.freq > 0 ? 1000 * obtained.samples / obtained.freq + 1 : 0);
      lock.lock();
      sound.Opened = true;
      output.Changed.notify_all();
      while (!sound.Ended && sdl.GetQueuedAudioSize(device.Id) > 0)
        output.Changed.wait_for(lock, std::chrono::milliseconds(10));
      output.Changed.wait_for(lock, tail, [&] { return sound.Ended; });
      lock.unlock();
      sdl.CloseAudioDevice(device.Id);  // returns once SDL's thread of the device has ended
    }
    sdl.TLSCleanup();  // SDL's error text of this thread, kept per thread
    lock.lock();
    sound.Refused = asked && device.Id == 0;
    sound.Closed = true;
    output.Active.erase(sound.Number);
    output.Changed.notify_all();
  }

  // Ends the current sound, if any: its thread closes its device on its own. Under control_.
  void EndSound() {
    if (!current_) return;
    {
      std::lock_guard lock(output_->Mutex);
      current_->Ended = true;
    }
    output_->Changed.notify_all();
    current_.reset();
  }

  std::mutex control_;  // one Play or Stop at a time; guards current_
  const std::shared_ptr<TSoundOutput> output_ = std::make_shared<TSoundOutput>();
  std::shared_ptr<TSound> current_;  // the sound that plays, until ended
};

// The default sink is never destroyed: it may still be in use while the process exits.
TServiceSlot<SoundSink> g_sink([] { return std::shared_ptr<SoundSink>(std::make_shared<SdlSoundSink>()); });

}  // namespace

void SetSoundSink(std::shared_ptr<SoundSink> sink) { g_sink.Set(std::move(sink)); }

std::shared_ptr<SoundSink> CurrentSoundSink() { return g_sink.Get(); }

bool PlaySound(const char* name, uint32_t flags) {
  std::shared_ptr<SoundSink> sink = CurrentSoundSink();
  if (!name || !*name || (flags & SND_PURGE) != 0) {
    sink->Stop();
    return true;
  }
  return sink->Play(name, (flags & SND_ASYNC) == 0);
}

}  // namespace pl

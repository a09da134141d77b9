#include "platform/sys/Sound.h"

#include <SDL2/SDL.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/core/Service.h"
#include "platform/sys/DynLib.h"
#include "platform/sys/Environment.h"

namespace pl {
namespace {

constexpr const char* kSdlSoname = "libSDL2-2.0.so.0";

// The SDL entry points the sink uses, bound at run time (the program never links SDL).
struct SdlApi {
  decltype(&SDL_SetHint) SetHint = nullptr;
  decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&SDL_RWFromFile) RWFromFile = nullptr;
  decltype(&SDL_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&SDL_FreeWAV) FreeWAV = nullptr;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
  decltype(&SDL_QueueAudio) QueueAudio = nullptr;
  decltype(&SDL_GetQueuedAudioSize) GetQueuedAudioSize = nullptr;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;

  // The media loader's order: the copy in the program's LibAV folder, else the system's.
  bool Bind() {
    String local = ExePath() + "LibAV/" + kSdlSoname;
    struct stat info {};
    bool haveLocal = ::stat(local.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    HMODULE module = LoadLibrary(haveLocal ? local : String(kSdlSoname));
    if (!module) return false;
    const struct {
      const char* name;
      void* slot;
    } table[] = {
        {"SDL_SetHint", &SetHint},
        {"SDL_InitSubSystem", &InitSubSystem},
        {"SDL_RWFromFile", &RWFromFile},
        {"SDL_LoadWAV_RW", &LoadWAV_RW},
        {"SDL_FreeWAV", &FreeWAV},
        {"SDL_OpenAudioDevice", &OpenAudioDevice},
        {"SDL_CloseAudioDevice", &CloseAudioDevice},
        {"SDL_QueueAudio", &QueueAudio},
        {"SDL_GetQueuedAudioSize", &GetQueuedAudioSize},
        {"SDL_PauseAudioDevice", &PauseAudioDevice},
    };
    for (const auto& entry : table) {
      void* address = GetProcAddress(module, entry.name);
      if (!address) {
        *this = SdlApi();
        FreeLibrary(module);
        return false;
      }
      *static_cast<void**>(entry.slot) = address;
    }
    return true;  // stays loaded for the life of the process
  }
};

// Plays each WAV on its own audio device, queued whole. Each sound has a thread of the sink's,
// which owns the sound's device from the open on and closes it once the sound has played, or
// when a new sound or Stop ends it; those join the thread, so no device outlives its sound and
// none stays open for the next user of the audio output (a driver or card with one device at a
// time). Play and Stop run one at a time; a synchronous Play waits without blocking them.
class SdlSoundSink : public SoundSink {
 public:
  ~SdlSoundSink() override { Stop(); }

  bool Play(const String& file, bool wait) override {
    std::unique_lock control(control_);
    EndSound();
    // Only regular files: opening a pipe would wait for a writer.
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !Ready()) return false;
    SDL_RWops* source = api_.RWFromFile(file.c_str(), "rb");
    if (!source) return false;
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!api_.LoadWAV_RW(source, 1, &spec, &samples, &length)) return false;
    spec.callback = nullptr;  // queued playback
    spec.userdata = nullptr;
    spec.samples = 0;  // SDL's ~46 ms buffer, so closing the device answers quickly
    SDL_AudioSpec obtained{};
    SDL_AudioDeviceID device = api_.OpenAudioDevice(nullptr, 0, &spec, &obtained, 0);
    bool queued = device != 0 && api_.QueueAudio(device, samples, length) == 0;
    api_.FreeWAV(samples);
    if (!queued) {
      if (device != 0) api_.CloseAudioDevice(device);
      return false;
    }
    // The device's last buffer still plays once the queue is empty.
    const auto tail = std::chrono::milliseconds(obtained.freq > 0 ? 1000 * obtained.samples / obtained.freq + 1 : 0);
    uint64_t mine = 0;
    {
      std::lock_guard lock(mutex_);
      mine = sound_;
    }
    api_.PauseAudioDevice(device, 0);
    try {
      thread_ = std::thread([this, device, mine, tail] { PlayOut(device, mine, tail); });
    } catch (const std::system_error&) {
      api_.CloseAudioDevice(device);
      return false;
    }
    if (wait) {
      control.unlock();
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return sound_ != mine; });
    }
    return true;
  }

  void Stop() override {
    std::lock_guard control(control_);
    EndSound();
  }

 private:
  bool Ready() {
    if (!initialised_) {
      if (!api_.InitSubSystem && !api_.Bind()) return false;
      // SDL would otherwise take over SIGINT and SIGTERM, and the program would no longer end
      // on them.
      api_.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
      initialised_ = api_.InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    return initialised_;
  }

  // The sound's thread: waits until the sound has played (SDL reports no end of a queue, so it
  // looks every 10 ms) or is ended, then closes the device.
  void PlayOut(SDL_AudioDeviceID device, uint64_t mine, std::chrono::milliseconds tail) {
    std::unique_lock lock(mutex_);
    while (sound_ == mine && api_.GetQueuedAudioSize(device) > 0)
      changed_.wait_for(lock, std::chrono::milliseconds(10));
    changed_.wait_for(lock, tail, [&] { return sound_ != mine; });
    lock.unlock();
    api_.CloseAudioDevice(device);  // returns once SDL's thread of the device has ended
    lock.lock();
    if (sound_ == mine) ++sound_;
    changed_.notify_all();
  }

  // Ends the current sound, if any: its thread closes its device and is joined. Under control_.
  void EndSound() {
    {
      std::lock_guard lock(mutex_);
      ++sound_;
      changed_.notify_all();
    }
    if (thread_.joinable()) thread_.join();
  }

  std::mutex control_;  // one Play or Stop at a time; guards thread_ and the SDL set-up
  std::mutex mutex_;    // guards sound_
  std::condition_variable changed_;
  SdlApi api_;
  bool initialised_ = false;
  std::thread thread_;  // the current sound's, until joined
  uint64_t sound_ = 0;  // the current sound's number: changes once it has played or was ended
};

// The default sink is never destroyed: it may still be in use while the process exits. The
// program stops its sound at its end (PlaySound with no name), which joins the sound's thread.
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

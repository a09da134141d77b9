#include "platform/sys/Sound.h"

#include <SDL2/SDL.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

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

// Plays each WAV on its own audio device, queued whole; the device closes when the next sound
// starts or on Stop.
class SdlSoundSink : public SoundSink {
 public:
  bool Play(const String& file, bool wait) override {
    std::unique_lock lock(mutex_);
    CloseDevice();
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
    api_.PauseAudioDevice(device, 0);
    device_ = device;
    const uint64_t mine = generation_;
    // SDL reports no end of a queue, so a synchronous play polls until it drains or another
    // call replaces or stops the sound.
    while (wait && generation_ == mine && api_.GetQueuedAudioSize(device_) > 0)
      changed_.wait_for(lock, std::chrono::milliseconds(10));
    return true;
  }

  void Stop() override {
    std::lock_guard lock(mutex_);
    CloseDevice();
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

  void CloseDevice() {
    if (device_ != 0) api_.CloseAudioDevice(device_);
    device_ = 0;
    ++generation_;
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  SdlApi api_;
  bool initialised_ = false;
  SDL_AudioDeviceID device_ = 0;
  uint64_t generation_ = 0;
};

// The default sink is never destroyed: its device may still play while the process exits.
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

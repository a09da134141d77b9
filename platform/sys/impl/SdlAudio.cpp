#include "platform/sys/SdlAudio.h"

#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/sys/AudioThreads.h"
#include "platform/sys/DynLib.h"
#include "platform/sys/Environment.h"

namespace pl {
namespace {

constexpr const char* kSdlSoname = "libSDL2-2.0.so.0";
// How often a waiting open asks whether its caller has given it up.
constexpr std::chrono::milliseconds kGivenUpPoll{10};

// SDL's entry points: the devices' calls, and those only the output's thread makes.
struct TSdlBinding {
  TSdlAudioCalls Calls;
  decltype(&SDL_AudioInit) AudioInit = nullptr;
  decltype(&SDL_GetCurrentAudioDriver) GetCurrentAudioDriver = nullptr;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&SDL_GetError) GetError = nullptr;

  // The media loader's order: the copy in the program's LibAV folder, else the system's. The
  // library is never freed once bound. Empty: the loader's text.
  String Bind() {
    const String local = ExePath() + "LibAV/" + kSdlSoname;
    struct stat info {};
    const bool haveLocal = ::stat(local.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    HMODULE module = LoadLibrary(haveLocal ? local : String(kSdlSoname));
    if (!module) return LastLibraryError();
    const struct {
      const char* name;
      void* slot;
    } table[] = {
        {"SDL_PauseAudioDevice", &Calls.PauseAudioDevice},
        {"SDL_LockAudioDevice", &Calls.LockAudioDevice},
        {"SDL_UnlockAudioDevice", &Calls.UnlockAudioDevice},
        {"SDL_QueueAudio", &Calls.QueueAudio},
        {"SDL_GetQueuedAudioSize", &Calls.GetQueuedAudioSize},
        {"SDL_CloseAudioDevice", &Calls.CloseAudioDevice},
        {"SDL_RWFromFP", &Calls.RWFromFP},
        {"SDL_LoadWAV_RW", &Calls.LoadWAV_RW},
        {"SDL_FreeWAV", &Calls.FreeWAV},
        {"SDL_TLSCleanup", &Calls.TLSCleanup},
        {"SDL_AudioInit", &AudioInit},
        {"SDL_GetCurrentAudioDriver", &GetCurrentAudioDriver},
        {"SDL_OpenAudioDevice", &OpenAudioDevice},
        {"SDL_GetError", &GetError},
    };
    for (const auto& entry : table) {
      void* address = GetProcAddress(module, entry.name);
      if (!address) {
        const String error = LastLibraryError();
        *this = TSdlBinding();
        FreeLibrary(module);
        return error.empty() ? String("missing ") + entry.name : error;
      }
      *static_cast<void**>(entry.slot) = address;
    }
    return {};
  }
};

// One open, shared by its caller and the output's thread.
struct TOpenJob {
  SDL_AudioSpec Desired{};
  bool GivenUp = false;   // the caller no longer waits: a device opened now is closed
  bool Answered = false;  // Device holds the answer
  TSdlAudioDevice Device;
};

class TSdlAudioOutput {
 public:
  const TSdlAudioCalls* Calls() {
    std::lock_guard lock(FMutex);
    return BindLocked() ? &FSdl.Calls : nullptr;
  }

  TSdlAudioDevice Open(const SDL_AudioSpec& ADesired, std::chrono::steady_clock::time_point ADeadline,
                       const std::function<bool()>& AGivenUp) {
    TSdlAudioDevice device;
    auto job = std::make_shared<TOpenJob>();
    job->Desired = ADesired;
    std::unique_lock lock(FMutex);
    if (!BindLocked()) {
      device.Refused = true;
      device.Error = "cannot load SDL: " + FBindError;
      return device;
    }
    // Opens given up before they began are dropped, so that a hung output keeps none.
    std::erase_if(FJobs, [](const std::shared_ptr<TOpenJob>& AJob) { return AJob->GivenUp; });
    FJobs.push_back(job);
    if (!FWorking) {
      FWorking = true;
      lock.unlock();
      const bool started = StartAudioThread([this] { Work(); }, this);
      lock.lock();
      if (!started) {
        // No thread for the output: every open waiting for it is refused.
        FWorking = false;
        for (const std::shared_ptr<TOpenJob>& waiting : FJobs) Answer(*waiting, Refusal("no thread for the audio output"));
        FJobs.clear();
      }
    }
    for (;;) {
      if (job->Answered) return job->Device;
      const auto now = std::chrono::steady_clock::now();
      if (now >= ADeadline) {
        device.Error = "the audio output did not answer in time";
        break;
      }
      lock.unlock();
      const bool givenUp = AGivenUp && AGivenUp();
      lock.lock();
      if (job->Answered) return job->Device;
      if (givenUp) {
        device.Error = "the open was given up";
        break;
      }
      FAnswered.wait_until(lock, std::min(ADeadline, now + kGivenUpPoll), [&] { return job->Answered; });
    }
    job->GivenUp = true;
    return device;
  }

  bool RunBeforeAudio(const std::function<void()>& ACall) {
    std::lock_guard lock(FMutex);
    if (FUp || FBusy) return false;
    ACall();
    return true;
  }

 private:
  bool BindLocked() {
    if (FSdl.AudioInit) return true;
    FBindError = FSdl.Bind();
    return FBindError.empty();
  }

  static TSdlAudioDevice Refusal(const String& AError) {
    TSdlAudioDevice device;
    device.Refused = true;
    device.Error = AError;
    return device;
  }

  // Under FMutex.
  void Answer(TOpenJob& AJob, const TSdlAudioDevice& ADevice) {
    AJob.Device = ADevice;
    AJob.Answered = true;
    FAnswered.notify_all();
  }

  // The output's thread: the opens in the order asked, until none is left.
  void Work() {
    std::unique_lock lock(FMutex);
    while (!FJobs.empty()) {
      const std::shared_ptr<TOpenJob> job = FJobs.front();
      FJobs.pop_front();
      if (job->GivenUp) continue;
      FBusy = true;
      lock.unlock();
      const TSdlAudioDevice device = StartAndOpen(job->Desired);
      lock.lock();
      FBusy = false;
      if (!job->GivenUp) {
        Answer(*job, device);
      } else if (device.Id != 0) {
        // Answered too late: the device is nobody's. Its close may wait for the driver, so it
        // runs on a thread of its own.
        const TSdlAudioCalls calls = FSdl.Calls;
        const auto close = [calls, id = device.Id] {
          calls.CloseAudioDevice(id);
          calls.TLSCleanup();
        };
        lock.unlock();
        if (!StartAudioThread(close, this)) close();
        lock.lock();
      }
    }
    FWorking = false;
    lock.unlock();
    FSdl.Calls.TLSCleanup();  // SDL's error text of this thread
  }

  // On the output's thread, FMutex not held: SDL's start unless it is up, then the open.
  TSdlAudioDevice StartAndOpen(const SDL_AudioSpec& ADesired) {
    if (!FUp) {
      // SDL_AudioInit rather than SDL_InitSubSystem: the subsystems' reference counts and SDL's
      // events are the media loader's users'; this start touches only the audio.
      const bool up = FSdl.AudioInit(nullptr) == 0;
      const String error = up ? String() : String(FSdl.GetError());
      std::lock_guard lock(FMutex);
      FUp = up;
      if (!up) return Refusal(error);
    }
    TSdlAudioDevice device;
    SDL_AudioSpec desired = ADesired;
    device.Id = FSdl.OpenAudioDevice(nullptr, 0, &desired, &device.Obtained, 0);
    if (const char* driver = FSdl.GetCurrentAudioDriver()) device.Driver = driver;
    if (device.Id == 0) {
      device.Refused = true;
      device.Error = FSdl.GetError();
    }
    return device;
  }

  std::mutex FMutex;  // guards everything below
  std::condition_variable FAnswered;
  TSdlBinding FSdl;  // bound once, then constant
  String FBindError;
  bool FUp = false;       // SDL's audio has started
  bool FWorking = false;  // the output's thread runs
  bool FBusy = false;     // it starts SDL's audio or opens a device
  std::deque<std::shared_ptr<TOpenJob>> FJobs;
};

// Never destroyed: its thread may outlive every static object.
TSdlAudioOutput& Output() {
  static auto* output = new TSdlAudioOutput;
  return *output;
}

}  // namespace

const TSdlAudioCalls* SdlAudioCalls() { return Output().Calls(); }

TSdlAudioDevice OpenSdlAudioDevice(const SDL_AudioSpec& ADesired, std::chrono::steady_clock::time_point ADeadline,
                                   const std::function<bool()>& AGivenUp) {
  return Output().Open(ADesired, ADeadline, AGivenUp);
}

bool RunBeforeSdlAudio(const std::function<void()>& ACall) { return Output().RunBeforeAudio(ACall); }

}  // namespace pl

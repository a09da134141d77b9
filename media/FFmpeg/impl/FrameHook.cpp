// Loading of frame-hook libraries and the per-engine hook chain.
#include "media/FFmpeg/FrameHook.h"

#include <mutex>
#include <utility>
#include <vector>

#include "media/FFmpegLoader/FFmpegBinding.h"
#include "platform/core/Threads.h"
#include "platform/sys/DynLib.h"
#include "platform/sys/Environment.h"

namespace media {

namespace {

// The libraries loaded so far, by the exact path they were given as; they stay loaded for the
// rest of the process.
struct TLoadedLibraries {
  std::mutex Lock;
  std::vector<std::pair<String, pl::HMODULE>> Items;
};

TLoadedLibraries& LoadedLibraries() {
  static TLoadedLibraries libraries;
  return libraries;
}

// Puts the library's folder in front of PATH unless PATH contains it already. Only the main
// thread may change the environment: elsewhere PATH is left alone.
void AddFolderToPath(const String& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == String::npos || !pl::IsMainThread()) return;
  const String folder = slash == 0 ? String("/") : path.substr(0, slash);
  const String old = pl::GetEnvironmentVariable("PATH");
  if (old.find(folder) != String::npos) return;
  pl::SetEnvironmentVariable("PATH", old.empty() ? folder : folder + ":" + old);
}

// The module of `path`, loading it on first use; null (logged) when it cannot be loaded.
pl::HMODULE LibraryOf(const String& path) {
  TLoadedLibraries& libraries = LoadedLibraries();
  std::lock_guard lock(libraries.Lock);
  for (const auto& [name, module] : libraries.Items)
    if (name == path) return module;
  const pl::HMODULE module = pl::LoadLibrary(path);
  if (!module) {
    ff::av_log(nullptr, AV_LOG_ERROR, "%s\n", pl::LastLibraryError().c_str());
    return nullptr;
  }
  libraries.Items.emplace_back(path, module);
  return module;
}

template <class Fn>
Fn Export(pl::HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(pl::GetProcAddress(module, name));
}

}  // namespace

int FrameHookAdd(PFrameHookEntry& first, int argc, char* argv[], int last_slot) {
  if (argc < 1 || !argv || !argv[0]) return -2;
  const String path = argv[0];
  AddFolderToPath(path);
  const pl::HMODULE module = LibraryOf(path);
  if (!module) return -1;

  auto* entry = static_cast<PFrameHookEntry>(ff::av_mallocz(sizeof(TFrameHookEntry)));
  if (!entry) return -12;
  entry->Configure = Export<TFrameHookConfigureFn>(module, "Configure");
  entry->Process = Export<TFrameHookProcessFn>(module, "Process");
  entry->Release = Export<TFrameHookReleaseFn>(module, "Release");

  int result = 0;
  if (!entry->Process) {
    ff::av_log(nullptr, AV_LOG_ERROR, "Failed to find Process entrypoint in %s\n", argv[0]);
    result = -2;
  } else if (!entry->Configure && argc > 1) {
    ff::av_log(nullptr, AV_LOG_ERROR, "Failed to find Configure entrypoint in %s\n", argv[0]);
    result = -2;
  } else if (entry->Configure && entry->Configure(&entry->ctx, argc, argv, last_slot) != 0) {
    ff::av_log(nullptr, AV_LOG_ERROR, "Failed to Configure %s\n", argv[0]);
    result = -22;
  }
  if (result != 0) {
    ff::av_free(entry);
    return result;
  }

  PFrameHookEntry* tail = &first;
  while (*tail) tail = &(*tail)->next;
  *tail = entry;
  return 0;
}

void FrameHookProcess(PFrameHookEntry first, TAVPicture* picture, int pix_fmt, int width,
                      int height, std::int64_t pts) {
  for (PFrameHookEntry e = first; e; e = e->next)
    e->Process(e->ctx, picture, pix_fmt, width, height, pts);
}

void FrameHookRelease(PFrameHookEntry& first) {
  while (first) {
    const PFrameHookEntry next = first->next;
    if (first->Release) first->Release(first->ctx);
    ff::av_free(first);
    first = next;
  }
}

}  // namespace media

#include "media/FFmpegLoader/FFmpegLoader.h"

#include <exception>

#include "media/FFmpegLoader/FFmpegBinding.h"
#include "media/FFmpegLoader/impl/Binding.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/sys/Environment.h"

namespace media {
namespace {

constexpr const char* kAssertion = "Assertion failure";

const impl::TLibraryItem& Row(TLibrary library) {
  for (const auto& row : impl::kLibraryTable)
    if (row.Lib == library) return row;
  throw pl::EAssertionFailed(kAssertion);  // every TLibrary has a row
}

void Unfix(const impl::TLibraryItem& row) {
  for (const auto& entry : row.Entries) entry.Set(nullptr);
}

// Binds every entry point of the row; at the first missing one raises "Load function ..." after
// clearing the variables bound so far, so none points into a module about to be freed.
void Fixup(const impl::TLibraryItem& row, const String& fileName, pl::HMODULE handle) {
  for (const auto& entry : row.Entries) {
    void* address = pl::GetProcAddress(handle, entry.Name);
    if (!address) {
      const String error = pl::LastLibraryError();
      Unfix(row);
      throw pl::Exception(
          pl::Format("Load function %s@%s error: %s", {entry.Name, fileName, error}));
    }
    entry.Set(address);
  }
}

// The file from `folder` (empty, or ending in '/') when it is there, else the bare name through
// the system search.
String FileInDir(const String& folder, const String& fileName) {
  const String path = folder + fileName;
  return !folder.empty() && pl::FileExists(path) ? path : fileName;
}

String FolderOf(const String& libraryPath) {
  return libraryPath.empty() ? String() : pl::IncludeTrailingPathDelimiter(libraryPath);
}

// The rows of a set in load order.
template <class F>
void ForEachInLoadOrder(TLibraries libraries, F&& f) {
  for (const auto& row : impl::kLibraryTable)
    if (libraries.Contains(row.Lib)) f(row.Lib);
}

}  // namespace

TFFmpegLoader::TFFmpegLoader() : libraryPath_(pl::ExePath() + "LibAV") {}

String TFFmpegLoader::LibraryFileName(TLibrary library) {
  const auto& row = Row(library);
  return pl::Format("lib%s.so.%d", {row.Name, row.Version});
}

String TFFmpegLoader::LibraryFile(TLibrary library) const {
  std::lock_guard lock(mutex_);
  return FileInDir(FolderOf(libraryPath_), LibraryFileName(library));
}

bool TFFmpegLoader::Load(TLibrary library) {
  std::lock_guard lock(mutex_);
  return LoadLocked(library);
}

bool TFFmpegLoader::LoadLocked(TLibrary library) {
  const auto& row = Row(library);
  TStatus& status = status_[library];
  const String fileName = LibraryFileName(library);
  if (!status.Handle) {
    const String folder = FolderOf(libraryPath_);
    status.Handle = pl::LoadLibrary(FileInDir(folder, fileName));
    if (!status.Handle) {
      lastErrMsg_ = pl::Format("Load library %s error: %s", {folder + fileName, pl::LastLibraryError()});
      return false;
    }
  }
  if (!status.Fixuped) {
    try {
      Fixup(row, fileName, status.Handle);
      status.Fixuped = true;
      if (library == avUtil) ff::av_max_alloc(kMaxAllocBlock);
    } catch (const pl::Exception& e) {
      lastErrMsg_ = e.Message();
    }
  }
  if (!status.Fixuped) {
    if (status.Users == 0) {
      pl::FreeLibrary(status.Handle);
      status.Handle = nullptr;
    }
    return false;
  }
  ++status.Users;
  const bool runHook = library != avUtil || installLogger_;
  if (runHook && hooks_[library]) {
    try {
      hooks_[library]();
    } catch (...) {
      UnloadLocked(library);
      throw;
    }
  }
  return true;
}

bool TFFmpegLoader::Load(TLibraries libraries) {
  pl::Assert(!libraries.Empty(), kAssertion);
  std::lock_guard lock(mutex_);
  TLibraries counted;
  bool ok = true;
  try {
    ForEachInLoadOrder(libraries, [&](TLibrary library) {
      if (!ok) return;
      if (LoadLocked(library))
        counted.Include(library);
      else
        ok = false;
    });
  } catch (...) {
    if (!counted.Empty()) Unload(counted);
    throw;
  }
  if (!ok && !counted.Empty()) Unload(counted);
  return ok;
}

bool TFFmpegLoader::Loaded(TLibrary library) const {
  std::lock_guard lock(mutex_);
  const TStatus& status = status_[library];
  return status.Handle && status.Fixuped;
}

bool TFFmpegLoader::Loaded(TLibraries libraries) const {
  pl::Assert(!libraries.Empty(), kAssertion);
  bool all = true;
  ForEachInLoadOrder(libraries, [&](TLibrary library) { all = all && Loaded(library); });
  return all;
}

void TFFmpegLoader::Unload(TLibrary library) {
  std::lock_guard lock(mutex_);
  UnloadLocked(library);
}

void TFFmpegLoader::UnloadLocked(TLibrary library) {
  TStatus& status = status_[library];
  if (status.Users == 0 || --status.Users > 0) return;
  if (status.Fixuped) {
    Unfix(Row(library));
    status.Fixuped = false;
  }
  if (status.Handle) {
    pl::FreeLibrary(status.Handle);
    status.Handle = nullptr;
  }
}

void TFFmpegLoader::Unload(TLibraries libraries) {
  pl::Assert(!libraries.Empty(), kAssertion);
  std::lock_guard lock(mutex_);
  // Dependants first.
  for (int i = impl::kLibraryCount - 1; i >= 0; --i)
    if (libraries.Contains(impl::kLibraryTable[i].Lib)) UnloadLocked(impl::kLibraryTable[i].Lib);
}

int TFFmpegLoader::Users(TLibrary library) const {
  std::lock_guard lock(mutex_);
  return status_[library].Users;
}

String TFFmpegLoader::LastErrMsg() const {
  std::lock_guard lock(mutex_);
  return lastErrMsg_;
}

String TFFmpegLoader::LibraryPath() const {
  std::lock_guard lock(mutex_);
  return libraryPath_;
}

void TFFmpegLoader::SetLibraryPath(const String& path) {
  std::lock_guard lock(mutex_);
  libraryPath_ = path;
}

bool TFFmpegLoader::InstallLogger() const {
  std::lock_guard lock(mutex_);
  return installLogger_;
}

void TFFmpegLoader::SetInstallLogger(bool value) {
  std::lock_guard lock(mutex_);
  installLogger_ = value;
}

void TFFmpegLoader::SetLoadHook(TLibrary library, TLoadHook hook) {
  std::lock_guard lock(mutex_);
  hooks_[library] = std::move(hook);
}

TFFmpegLoader& FFLoader() {
  static TFFmpegLoader* loader = new TFFmpegLoader;  // lives to the end of the process
  return *loader;
}

TLibraryWarmUp::TLibraryWarmUp(TLibraries ALibraries) {
  ForEachInLoadOrder(ALibraries, [this](TLibrary library) { FFiles.push_back(FFLoader().LibraryFile(library)); });
  FThread = std::thread([this] {
    for (const String& file : FFiles) pl::LoadLibrary(file);
  });
}

TLibraryWarmUp::~TLibraryWarmUp() { FThread.join(); }

pl::TCriticalSection& AVCodecLock() {
  static pl::TCriticalSection* lock = new pl::TCriticalSection;
  return *lock;
}

}  // namespace media

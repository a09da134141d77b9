#pragma once
// Run-time loading of the media libraries. FFLoader() is the one loader of the process: it loads a
// library (from the folder in LibraryPath when the file is there, else by its soname through the
// system search), binds every entry point of the library's list into the ff:: variables
// (FFmpegBinding.h, SDLBinding.h) and counts the users of each library: every successful Load
// counts one user, every Unload releases one, and a library is unbound (its variables set back to
// null) and freed only when its last user has gone. So a component's failing Load or its
// UnloadAVLib never pulls entry points from under another component that still uses them.
//
// The loader is meant for the user-interface thread (the components' LoadAVLib, AVLibLoaded and
// UnloadAVLib); its calls are serialised by an internal lock, so any thread may ask Loaded(), and
// count and release a user of a library that is loaded (the player's thread that closes an audio
// device holds SDL so).
// The load hooks run on the thread that calls Load. AVCodecLock() is held by every codec open and
// close of the engine, on whatever thread makes the call, through TServingGuard (MyUtils.h): the
// libraries log under it, and a log line may wait for the main thread.
//
// The process's current folder, PATH and floating-point control word are never changed.

#include <array>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Set.h"
#include "platform/core/String.h"
#include "platform/core/Threads.h"
#include "platform/sys/DynLib.h"

namespace media {

using pl::String;

// The libraries, in the order of the table rows' enumeration (not the load order: Load walks its
// set in the libraries' dependency order avutil, swresample, avcodec, avformat, swscale, avfilter,
// then the C run-time and SDL). avDevice is in the table but belongs to no set.
enum TLibrary { avCodec, avDevice, avFilter, avFormat, avUtil, swScale, swResample, myUtil, lbSDL };
using TLibraries = pl::TSet<TLibrary>;

// The components' library sets.
inline constexpr TLibraries kQueueLibraries{avCodec, avFilter, avFormat, avUtil,
                                            swScale, swResample, myUtil};
// avcodec needs swresample, so the probe loads it too (from the same folder).
inline constexpr TLibraries kProbeLibraries{avCodec, avFormat, avUtil, swScale, swResample, myUtil};
inline constexpr TLibraries kPlayerLibraries{avCodec, avFilter, avFormat, avUtil, swScale,
                                             swResample, myUtil, lbSDL};

// The largest block the media libraries may allocate at once, set when avutil is bound. A header
// that asks for more (a broken or hostile file claiming a tag of gigabytes) then fails at once
// with the library's "Cannot allocate memory", instead of holding its thread and that much memory
// while the block is cleared, where no interrupt reaches it. Real media needs far less in one
// block: the largest picture plane the libraries handle, a 7680×4320 frame of 16-bit RGBA,
// takes 265 MB; packets, tags, attachments and index tables stay well below.
inline constexpr std::size_t kMaxAllocBlock = std::size_t{256} << 20;

// Called after a successful Load of its library, also when the library was loaded already.
using TLoadHook = std::function<void()>;

class TFFmpegLoader : public pl::TObject {
 public:
  PL_CLASS(TFFmpegLoader, pl::TObject)
  TFFmpegLoader();

  // Loads and binds one library and counts one user of it. False (and no user counted) when the
  // file cannot be loaded ("Load library %s error: %s") or an entry point is missing ("Load
  // function %s@%s error: %s"; the library is freed and every variable of it is null again);
  // the text is in LastErrMsg.
  bool Load(TLibrary library);
  // Loads every library of the set in dependency order. At the first failure it releases the
  // users this call has counted and returns false. An empty set raises EAssertionFailed.
  bool Load(TLibraries libraries);
  // Loaded and bound.
  bool Loaded(TLibrary library) const;
  bool Loaded(TLibraries libraries) const;  // every one; an empty set raises EAssertionFailed
  // Releases one user; at the last one the library's variables become null and it is freed.
  // Nothing happens for a library without users.
  void Unload(TLibrary library);
  void Unload(TLibraries libraries);  // in reverse load order; an empty set raises
  // Current number of users of a library.
  int Users(TLibrary library) const;

  // The last failure's text; a successful load does not clear it.
  String LastErrMsg() const;
  // The folder searched first for the library files; ExePath() + "LibAV" at start. Empty: the
  // system search only.
  String LibraryPath() const;
  void SetLibraryPath(const String& path);
  // Whether a Load of avUtil runs its hook (the log bridge's installer); true at start.
  bool InstallLogger() const;
  void SetInstallLogger(bool value);
  // Sets (an empty function removes) the hook of one library. The log bridge sets avUtil's, so
  // its callback is installed after every load of avutil while InstallLogger is true. A hook that
  // throws fails the Load call that ran it (the exception passes on, the user is released).
  void SetLoadHook(TLibrary library, TLoadHook hook);

  // The file name of a library: "lib<name>.so.<version>", e.g. "libavcodec.so.59",
  // "libSDL2-2.0.so.0", "libc.so.6".
  static String LibraryFileName(TLibrary library);
  // What Load maps for a library: the file in LibraryPath when it is there, else the file name
  // for the system search.
  String LibraryFile(TLibrary library) const;

 private:
  bool LoadLocked(TLibrary library);
  void UnloadLocked(TLibrary library);

  struct TStatus {
    pl::HMODULE Handle = nullptr;
    bool Fixuped = false;  // the entry points are bound
    int Users = 0;
  };
  mutable std::recursive_mutex mutex_;
  std::array<TStatus, lbSDL + 1> status_{};  // by TLibrary
  std::array<TLoadHook, lbSDL + 1> hooks_{};
  String lastErrMsg_;
  String libraryPath_;
  bool installLogger_ = true;
};

// The loader of the process (made on first use; it unloads nothing when the process ends).
TFFmpegLoader& FFLoader();

// Maps the files of a set of libraries on a thread of its own, so that the first Load on the
// user-interface thread finds them in memory and returns at once: mapping and relocating the
// codec libraries and what they pull in takes a few hundred milliseconds. Nothing is bound and no
// user is counted; a file that cannot be mapped is left to Load, which reports it.
// Ownership: the warm-up owns its thread; the destructor (any thread but its own) waits for it.
// The mappings stay for the process's life, as the loader's libraries do (some of the libraries
// these pull in cannot be unloaded cleanly).
class TLibraryWarmUp {
 public:
  // The files are taken from FFLoader() now, with its LibraryPath of the moment.
  explicit TLibraryWarmUp(TLibraries ALibraries);
  ~TLibraryWarmUp();
  TLibraryWarmUp(const TLibraryWarmUp&) = delete;
  TLibraryWarmUp& operator=(const TLibraryWarmUp&) = delete;

 private:
  std::vector<String> FFiles;
  std::thread FThread;
};

// Serialises codec opening and closing across the engine, the probe and the player.
pl::TCriticalSection& AVCodecLock();

}  // namespace media

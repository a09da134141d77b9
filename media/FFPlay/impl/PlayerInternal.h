#pragma once
// What the player's own sources share: its SDL event kinds, the open requests, the display
// objects, the guard that keeps a playback state alive while a main-thread operation uses it, and
// the waits of the main thread.

#include <mutex>
#include <vector>

#include "media/FFPlay/FFPlay.h"

namespace media {

// The player's SDL events, offsets from the types it registered. data1 carries the playback
// state, code its serial number, data2 an argument.
enum TPlayerEventKind : std::uint32_t {
  EV_ALLOC_PICTURE,  // the video thread needs the write slot allocated
  EV_REFRESH,        // a refresh step is due
  EV_QUIT,           // end the playback
  EV_REOPEN_VIDEO,   // re-create the surface and redraw
  EV_RESIZE,         // the host's client size changed: data2 = width << 16 | height
  kPlayerEventCount
};

// One open, made by the caller's thread and carried out by the play thread. Shared by both (and
// by a queued outcome) for as long as either needs it.
struct TCustomPlayer::TPlayRequest {
  String file;
  pl::HWND screen;
  bool paused = false;
  const AVInputFormat* iformat = nullptr;
  std::uint32_t serial = 0;  // its place among the player's requests
  bool background = false;   // OpenInBackground's: the main thread hears of the outcome later
  TOpenedEvent opened;       // a background open's outcome, for the main thread
  // A newer open or a stop came: an open not yet decided is dropped.
  std::atomic<bool> cancelled{false};
  std::atomic<int> outcome{0};  // 0 undecided, 1 open, -1 failed, -2 superseded
  pl::TEvent decided{true, false};  // manual reset: set with the outcome
  // Under the player's FWakeLock: the operations asked for while the open is under way, carried
  // out when it has ended (the last seek asked, and a pause or a resume: -1 none), and whether
  // they have been (later ones then act at once).
  std::function<void()> seek;
  int pause = -1;
  bool settled = false;
};

inline constexpr int kOpenOpened = 1;
inline constexpr int kOpenFailed = -1;
inline constexpr int kOpenDropped = -2;

// Waits for `event` at most `ms` (pl::INFINITE: no limit). On the main thread the calls queued
// for it run meanwhile, but not its window messages: no handler of the user's input runs inside a
// wait of the player.
pl::TWaitResult WaitServing(pl::TEvent& event, std::uint32_t ms);

// The drawing objects, all made and used on the play thread except where a lock is named; the
// main thread frees them after the play thread has ended.
struct TCustomPlayer::TDisplay {
  SDL_Window* window = nullptr;  // without a host window, or in full screen
  bool fullScreen = false;       // the surface has the desktop's size and `window` covers it
  SDL_Surface* screen = nullptr;  // the drawing area
  SDL_Renderer* renderer = nullptr;  // software renderer on `screen`
  SDL_Texture* texture = nullptr;  // IYUV, of the last picture's size
  int textureWidth = 0;
  int textureHeight = 0;
  std::vector<float> rdftOut;  // the spectrum transform's output, complex pairs
  // The audio display's copy of the samples it draws, at their places in the state's ring.
  std::vector<std::int16_t> samples;

  // The picture on screen (YUV420P copy) and its time; read by CurrentFrame under shownLock.
  std::mutex shownLock;
  AVFrame* shown = nullptr;
  double shownPts = 0;
  AVRational shownSar{0, 1};
  bool hasShown = false;

  // The last drawn surface for the host window (top-down 32-bit rows), under frameLock.
  std::mutex frameLock;
  std::vector<std::uint32_t> frame;
  int frameWidth = 0;
  int frameHeight = 0;
  bool hostBlank = false;  // full screen: the host shows black
  std::atomic<bool> presentPending{false};

  ~TDisplay();
  void FreeSurface();  // renderer, texture and surface
};

// Holds the running playback for an operation of the main thread (or of a playback thread that
// calls an operation). A playback that ends meanwhile is closed, but freed only when the last
// holder lets go.
class TPlayerStateUse {
 public:
  explicit TPlayerStateUse(TCustomPlayer& player);
  ~TPlayerStateUse();
  TPlayerStateUse(const TPlayerStateUse&) = delete;
  TPlayerStateUse& operator=(const TPlayerStateUse&) = delete;

  // A playback that has not begun to end.
  explicit operator bool() const { return is_ != nullptr && is_->abort_request == 0; }
  TVideoState* operator->() const { return is_; }
  TVideoState& operator*() const { return *is_; }
  TVideoState* get() const { return is_; }

 private:
  TCustomPlayer& player_;
  TVideoState* is_ = nullptr;
};

}  // namespace media

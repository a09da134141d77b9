#pragma once
// TCustomPlayer, the preview player component: it plays one media file at a time into a host
// window (a window of the window layer), with sound, and reports the position and its state as
// events; the caller pauses, resumes, steps, seeks, stops, switches streams and takes the picture
// on screen as a bitmap (CurrentFrame). TFFPlayer is the form-placeable variant.
//
// Drawing: SDL's software renderer draws the pictures and the audio display into an SDL surface
// of the host's client size; after each drawing the play thread copies the surface into a frame
// buffer and posts one (coalesced) message to the host, whose hooked window procedure paints the
// buffer into the client area on the main thread. The host's size changes reach the play thread
// as a resize event. Without a host window the player shows an SDL window captioned "FFPlayer".
// Full screen (is_full_screen) draws at the desktop's size into an SDL window of the player's own
// that covers the display; a host window keeps its place and shows black meanwhile.
//
// Opening: the play thread opens each file (its demux thread reads the input) and plays it; Open
// waits for the outcome, OpenInBackground does not. A newer open or a stop supersedes an open
// under way: one still inside the libraries' open of the input (a slow or hostile file, where
// nothing can interrupt them) is let go: its demux thread finishes alone, touching nothing of the
// player, its result is dropped, and the player joins it once it is done (at the latest when the
// player dies), so no caller ever waits for it.
//
// Ownership: the player owns its playback (TPlayerOwner::FVideoState), the probe (AVProbe), the
// display objects, both RGB contexts and their bitmaps (CurrentFrame's stays valid until the next
// call, the next open or the player's destruction), the play thread, the event thread and the
// states of opens it let go, all joined before the player dies. SDL is started by the first open
// and shut down only when the player dies, after every one of those threads; its audio output is
// the process's (platform/sys/SdlAudio.h), and the player's devices close on audio threads of
// their own, which nothing waits for. The host window
// stays the caller's: the player subclasses it while it plays into it and restores it when it
// stops (if the window is still alive). The playback threads make virtual calls on the player, so
// they end while the object is whole: TFFPlayer is final and ends them in its own destructor; a
// class that derives from TCustomPlayer calls Shutdown() in its destructor (the most derived one).
//
// Threads:
// - Open, OpenInBackground, Stop, the operations and the property setters: the main thread. Its
//   waits (Open, Stop(true), the seek with wait) run the calls queued for it, never its window
//   messages, so no handler of the user's input runs inside them.
// - The play thread carries out the opens, one at a time, and runs SDL's event loop for each
//   playback: picture allocation, refresh steps, drawing, resize, and the end of the playback
//   (DoExit). It holds FDataLock while it handles an event. It lives from an open to Stop(true).
// - OnFileOpen: on the main thread when TriggerEventInMainThread (the play thread waits for it),
//   else on the play thread. OnPosition and OnState: on the main thread when
//   TriggerEventInMainThread (the event thread waits for it), else on the event thread.
// - OnHook: on the video thread, with the bitmap's canvas locked.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "media/AVProbe/FrameDecoder.h"
#include "media/FFPlay/PlayEvents.h"
#include "media/FFPlay/VideoState.h"
#include "media/FFmpegLoader/FFUtils.h"
#include "media/FFmpegLoader/SDLBinding.h"
#include "platform/gfx/Graphics.h"
#include "platform/win/Window.h"

namespace media {

enum TRepeatType { rtNone, rtStop, rtLoop };
enum TAudioDriver { adDefault, adDirectSound, adWaveOut };
enum TVideoDriver { vdDefault, vdDirectDraw, vdGDI };
// SDL driver names. The default leaves SDL's own choice (and its environment variable) alone.
inline constexpr const char* AudioDriverNames[] = {"", "pulseaudio", "alsa"};
inline constexpr const char* VideoDriverNames[] = {"", "x11", "wayland"};

using TFileOpenEvent =
    std::function<void(pl::TObject* Sender, std::int64_t ADuration, int AFrameWidth,
                       int AFrameHeight, int& AScreenWidth, int& AScreenHeight)>;
using TPositionEvent = std::function<void(pl::TObject* Sender, std::int64_t APTS)>;
using TPlayStateEvent = std::function<void(pl::TObject* Sender, TPlayState AState)>;
using THookEvent =
    std::function<void(pl::TObject* Sender, pl::TBitmap* ABitmap, std::int64_t APTS)>;

class TCustomPlayer : public TFFBaseComponent, public TPlayerOwner {
 public:
  PL_CLASS(TCustomPlayer, TFFBaseComponent)
  explicit TCustomPlayer(pl::TComponent* AOwner);
  // Shutdown, then frees the rest.
  ~TCustomPlayer() override;

  // ---- libraries ----
  bool AVLibLoaded() const;
  bool LoadAVLib(const String& APath);
  void UnloadAVLib();

  // ---- playback ----
  // Ends the playback (or the open) under way, opens AFileName and starts playing it into
  // AScreenHandle's client area (0: an SDL window of its own); APaused shows the first pictures
  // and holds. Waits for the open: false with LastErrMsg set when it failed, false too when a
  // later open or a stop superseded it meanwhile.
  bool Open(const String& AFileName, pl::HWND AScreenHandle, bool APaused = false);
  // The outcome of a background open: true when the file is open (OnFileOpen has been raised),
  // false when it failed (LastErrMsg and AudioErrMsg say why). Main thread.
  using TOpenedEvent = std::function<void(bool AOpened)>;
  // The same open without waiting for it: AOpened (may be empty) runs later with the outcome,
  // unless a later open or a stop superseded this one first; then neither it nor any event of
  // this open comes.
  void OpenInBackground(const String& AFileName, pl::HWND AScreenHandle, bool APaused,
                        TOpenedEvent AOpened);
  // Ends the playback and drops an open under way; with AWaitForStop waits until every thread of
  // the playback has ended (an open that the libraries still hold is let go, not waited for).
  void Stop(bool AWaitForStop);
  // Pause, Resume, TogglePause, Seek and SeekDelta asked while an open is under way (until its
  // outcome has reached the main thread) are carried out when it ends, the last seek and the
  // last pause or resume winning (a seek then does not wait); asked during no open and no
  // playback, they do nothing.
  void Pause();
  void Resume();
  void TogglePause();
  void StepToNextFrame();
  void ToggleAudioDisplay();
  // APTS microseconds from the start of the file (or a byte position with sfByte).
  void Seek(std::int64_t APTS, TSeekFlags ASeekFlags = {}, bool AWaitForSeekEnd = false);
  // ADelta seconds from the playing position (bytes estimated from the bit rate with sfByte).
  void SeekDelta(double ADelta, TSeekFlags ASeekFlags = {}, bool AWaitForSeekEnd = false);
  // The picture on screen as a 24-bit bitmap owned by the player; 0 x 0 without one. APTS gets
  // its time (microseconds), -1 without video.
  pl::TBitmap* CurrentFrame();
  pl::TBitmap* CurrentFrame(std::int64_t& APTS);
  // The host moved; nothing to do for a surface copied into the host.
  void UpdateScreenPosition() {}

  // ---- properties ----
  bool DisableAudio() const { return FDisableAudio; }
  void SetDisableAudio(bool v) { FDisableAudio = v; }
  bool DisableVideo() const { return FDisableVideo; }
  void SetDisableVideo(bool v) { FDisableVideo = v; }
  bool DisableDisplay() const { return FDisableDisplay; }
  void SetDisableDisplay(bool v) { FDisableDisplay = v; }
  String Format() const;
  // Raises pl::Exception "Unknown input format: %s" for a name the libraries do not know.
  void SetFormat(const String& AValue);
  int FrameWidth() const { return FFrameWidth; }
  void SetFrameWidth(int v) { FFrameWidth = v; }
  int FrameHeight() const { return FFrameHeight; }
  void SetFrameHeight(int v) { FFrameHeight = v; }
  int ScreenWidth() const { return Fscreen_width; }
  void SetScreenWidth(int v) { Fscreen_width = v; }
  int ScreenHeight() const { return Fscreen_height; }
  void SetScreenHeight(int v) { Fscreen_height = v; }
  const String& FileName() const { return Finput_filename; }  // of the last open that succeeded
  const String& LastErrMsg() const { return FLastErrMsg; }
  // Why the sound device could not be opened by the last Open, or empty: refused, or no answer
  // from the audio output within a short bound (the file then plays without sound, or fails when
  // it has nothing else). A refused device is asked for once more after stopping the system's
  // sound (platform/sys/Sound.h), which may hold the only one.
  const String& AudioErrMsg() const { return FAudioErrMsg; }
  pl::HWND ScreenHandle() const { return FScreenHandle; }  // of the playback (or the last one)
  bool FullScreen() const { return Fis_full_screen; }
  // Full screen: the pictures at the desktop's size over the whole display. Set during playback,
  // the display switches at once (a host window shows black until it is switched back).
  bool is_full_screen() const { return Fis_full_screen; }
  void set_is_full_screen(bool AValue);
  int VideoStreamIndex();
  void SetVideoStreamIndex(int v) { SwitchStream(AVMEDIA_TYPE_VIDEO, v); }
  int AudioStreamIndex();
  void SetAudioStreamIndex(int v) { SwitchStream(AVMEDIA_TYPE_AUDIO, v); }
  int SubtitleStreamIndex();
  void SetSubtitleStreamIndex(int v) { SwitchStream(AVMEDIA_TYPE_SUBTITLE, v); }
  TAVProbe* AVProbe() const { return FAVProbe; }
  float AspectRatio() const { return FAspectRatio; }
  void SetAspectRatio(float AValue);
  TAudioDriver AudioDriver() const { return FAudioDriver; }
  void SetAudioDriver(TAudioDriver v) { FAudioDriver = v; }
  TVideoDriver VideoDriver() const { return FVideoDriver; }
  void SetVideoDriver(TVideoDriver v) { FVideoDriver = v; }
  int AudioVolume() const { return FAudioVolume; }
  void SetAudioVolume(int v) { FAudioVolume = v < 0 ? 0 : v > 128 ? 128 : v; }
  bool Mute() const { return FMute; }
  void SetMute(bool v) { FMute = v; }
  // The last measured position (microseconds, -1 before the first): it never goes back until a
  // seek asks for another place. OnPosition reports it in steps of more than 10 ms.
  std::int64_t CurrentPTS() const { return FCurrentPTS; }
  bool Hook() const { return FHook; }
  void SetHook(bool v) { FHook = v; }
  bool Paused();
  TPlayState PlayState() const { return FState; }
  std::int64_t PlayTime() const { return FPlayTime; }
  void SetPlayTime(std::int64_t v) { FPlayTime = v; }
  TRepeatType RepeatType() const { return FRepeatType; }
  void SetRepeatType(TRepeatType v) { FRepeatType = v; }
  bool Seeking() const { return FSeeking; }
  TShowAudio ShowAudio() const { return FShowAudio; }
  void SetShowAudio(TShowAudio AValue);
  bool TriggerEventInMainThread() const { return FTriggerEventInMainThread; }
  void SetTriggerEventInMainThread(bool v) { FTriggerEventInMainThread = v; }
  bool VerticalFlip() const { return FVerticalFlip; }
  void SetVerticalFlip(bool v) { FVerticalFlip = v; }
  const String& VideoFilters() const { return Fvfilters; }
  void SetVideoFilters(const String& v) { Fvfilters = v; }
  // 1: late pictures are dropped (and the decoder skips pictures while the display lags).
  int framedrop() const { return Fframedrop; }
  void set_framedrop(int v) { Fframedrop = v; }
  std::int64_t start_time() const { return Fstart_time; }
  void set_start_time(std::int64_t v) { Fstart_time = v; }
  String Version() const { return "2.3"; }
  String About;

  // ---- events ----
  void SetOnFileOpen(TFileOpenEvent AValue);
  void SetOnPosition(TPositionEvent AValue);
  void SetOnState(TPlayStateEvent AValue);
  void SetOnHook(THookEvent AValue);

  // ---- TPlayerOwner ----
  void ReportError(const String& text, bool store) override;
  pl::TObject* Sender() override { return this; }
  void UpdatePosition() override;
  bool DoHook(AVFrame* picture, double pts) override;
  void ChangeState(TPlayState state) override;
  void VideoDisplay() override;
  void RequestAllocPicture(TVideoState& is) override;
  void PostRefresh(TVideoState& is) override;
  void PostQuit(TVideoState& is) override;
  void DetachProbe(AVFormatContext* ic) override;
  void ResetPlayState() override;

 protected:
  // Detaches OnPosition, OnState and OnHook, stops (waiting) and ends the event thread: no thread
  // calls the player afterwards. The most derived destructor calls it; again, it does nothing.
  void Shutdown();

 private:
  friend class TPlayerStateUse;
  struct TDisplay;  // the SDL objects and buffers of the drawing (PlayerDisplay.cpp)
  struct TPlayRequest;  // one open, from the caller to the play thread (PlayerInternal.h)

  void InitOptions();
  // Starts SDL (timer, events; video too with AVideo) unless this player has: once for its life.
  // SDL's audio is the process's audio output's (platform/sys/SdlAudio.h). False with SDL's error
  // text waiting. Play thread.
  bool InitSDLWindow(bool AVideo);
  // Shuts down what InitSDLWindow started (and SDL itself when no one else in the process uses
  // it and its audio output has never started). Main thread, after every thread has ended.
  void QuitSDL();
  // Hands an open to the play thread (starting it), superseding any open or playback before.
  std::shared_ptr<TPlayRequest> RequestOpen(const String& AFileName, pl::HWND AScreenHandle,
                                            bool APaused, TOpenedEvent AOpened, bool ABackground = false);
  // The play thread's work on one request: the open, then the playback until it ends.
  void RunRequest(const std::shared_ptr<TPlayRequest>& ARequest);
  // The open's outcome for its caller (1 open, -1 failed, -2 superseded). Play thread.
  void Decide(const std::shared_ptr<TPlayRequest>& ARequest, int AOutcome);
  // A newer open waits for the play thread. Any thread.
  bool OpenPending();
  // While an open is under way (until its outcome has reached the main thread) a seek (ASeek,
  // may be empty) and a pause (APause: 1 pause, 0 resume, 2 toggle, -1 none) wait in its request
  // for its end, the last one asked winning: true then. False when they act on the playback at
  // once. Any thread.
  bool AskWhenOpened(std::function<void()> ASeek, int APause);
  // The open ARequest has ended: what was asked meanwhile is carried out. Main thread.
  void Settle(const std::shared_ptr<TPlayRequest>& ARequest);
  // Frees the states of opens let go whose demux threads are done; with AWait all of them,
  // waiting (and serving the main thread's queue) for those still in the libraries' hands.
  void FreeAbandoned(bool AWait);
  void HookHostWindow(pl::HWND AHandle);
  void UnhookHostWindow();
  pl::LRESULT PlayerWindowProc(pl::HWND hwnd, pl::UINT msg, pl::WPARAM wParam, pl::LPARAM lParam);
  void PaintHost(pl::HDC dc);
  void DoFileOpen();
  // Waits for the play thread's end, ending a playback that does not answer: true once it ended,
  // false when an open made meanwhile keeps it.
  bool WaitForStop();
  void JoinPlayThread();
  void StartEventThread();
  void EndEventThread();
  void WaitForEventsDelivered();
  void SwitchStream(int type, int index);

  // The play thread and its SDL event loop.
  void PlayThreadExecute();
  void EventLoop();
  // Posts one of the player's SDL events for playback `is` (arg: data2) and wakes the event loop.
  // False when SDL is down.
  bool PushPlayerEvent(std::uint32_t type, TVideoState* is, std::intptr_t arg = 0);
  // The event loop's wait for its next SDL event: at once for the player's own events, within
  // kPumpMs for SDL's (the player's own window, SDL's quit); false when none came meanwhile.
  // SDL_WaitEvent would poll each millisecond here. Play thread.
  bool WaitPlayerEvent(SDL_Event& event);
  // Ends the playback (the event loop on quit, or WaitForStop when it does not answer): closes it
  // and frees the state once no operation of the main thread uses it. FDataLock is held.
  void ExitPlayback();
  // The event thread.
  void EventThreadExecute();
  void DoPosition();
  void DoState();

  // Display (play thread).
  int VideoOpen(TVideoState& is, bool force);
  // Into or out of full screen: the window that covers the display, the host's black.
  void SetFullScreenWindow(bool AFull, int AWidth, int AHeight);
  void AllocPicture(TVideoState& is);
  void DisplayVideoImage(TVideoState& is);
  void DisplayAudio(TVideoState& is);
  void PresentScreen();

  // ---- fields ----
  String Finput_filename;
  int Ffs_screen_width = 0;
  int Ffs_screen_height = 0;
  std::atomic<int> Fscreen_width{0};
  std::atomic<int> Fscreen_height{0};
  std::atomic<bool> Fis_full_screen{false};
  // The position: the last reported and the last measured, and the seek serial of the place
  // they belong to. Measured and reported under FPositionLock.
  std::mutex FPositionLock;
  std::atomic<std::int64_t> FLastPTS{AV_NOPTS_VALUE};
  std::atomic<std::int64_t> FCurrentPTS{-1};
  std::uint32_t FPositionSerial = 0;
  TAVProbe* FAVProbe = nullptr;  // owned through the component tree
  std::atomic<pl::HWND> FScreenHandle;  // set by the play thread for each playback
  pl::TMutex FDataLock;
  TPlayEvent FPlayEvent;
  std::int64_t FEventPTS = 0;
  std::uint32_t FEventSeekSerial = 0;  // FEventPTS's
  TPlayState FEventState = psStop;
  std::atomic<float> FAspectRatio{0};
  std::atomic<std::int64_t> FPlayTime{AV_NOPTS_VALUE};
  std::atomic<TRepeatType> FRepeatType{rtStop};
  TAudioDriver FAudioDriver = adDefault;
  TVideoDriver FVideoDriver = vdDefault;
  TRGBConvertContext FRGBContext;
  TRGBConvertContext FHookContext;
  std::atomic<bool> FHook{false};
  std::atomic<bool> FTriggerEventInMainThread{true};
  std::atomic<bool> FPlaying{false};

  // Handlers, guarded by FHandlerLock (the event and video threads read them).
  std::mutex FHandlerLock;
  TFileOpenEvent FOnFileOpen;
  TPositionEvent FOnPosition;
  TPlayStateEvent FOnState;
  THookEvent FOnHook;

  // SDL and threads.
  std::atomic<bool> FSDLStarted{false};
  std::uint32_t FSDLFlags = 0;   // the subsystems this player started
  std::uint32_t FEventBase = 0;  // the first of the player's registered SDL event types
  // Under FWakeLock: the requests, the play thread's end and its wake-up (FWakeChanged also ends
  // WaitPlayerEvent's wait); the opens let go.
  std::mutex FWakeLock;
  std::condition_variable FWakeChanged;
  bool FWakePending = false;
  std::shared_ptr<TPlayRequest> FPending;  // the newest open, not yet taken by the play thread
  std::shared_ptr<TPlayRequest> FCurrent;  // the open (or playback) the play thread works on
  bool FEndPlayThread = false;             // Stop(true): end once the work at hand is done
  bool FPlayThreadEnded = false;           // it has left its work; only the join is left
  std::vector<TVideoState*> FAbandoned;
  std::atomic<std::uint32_t> FPlaybackSerial{0};  // of the newest request or stop
  std::thread FPlayThread;
  pl::TEvent FStopEvent{true, true};  // manual reset, signalled while no play thread runs
  std::thread FEventThread;
  pl::TEvent FEventThreadDone{true, true};
  std::atomic<bool> FDelivering{false};  // the event thread has taken an entry it delivers
  bool FInMainHandler = false;           // main thread: inside a delivered OnPosition/OnState

  // Main-thread operations that use the playback state, and a state ended meanwhile.
  std::mutex FUseLock;
  int FUsers = 0;
  std::vector<TVideoState*> FRetired;

  // The host window hook (main thread).
  pl::HWND FHookedWindow;
  pl::WNDPROC FHostWindowProc;
  pl::WNDPROC FPlayerWindowProc;
  pl::UINT FPresentMessage = 0;

  std::unique_ptr<TDisplay> FDisplay;
  bool FLibraryUser = false;  // LoadAVLib counted one user of the set
};

// The desktop's icon view: the first child of the first child of the top-level window of class
// "ProgMan"; null when there is none.
pl::HWND GetDesktopListViewHandle();

// The form-placeable player: it ends its threads in its own destructor, before any part of it is
// gone.
class TFFPlayer final : public TCustomPlayer {
 public:
  PL_CLASS(TFFPlayer, TCustomPlayer)
  using TCustomPlayer::TCustomPlayer;
  ~TFFPlayer() override { Shutdown(); }
};

}  // namespace media

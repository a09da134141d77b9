#pragma once
// What the preview panel uses of the player, as an interface: TFFPreviewPlayer passes it to the
// main window's TFFPlayer; tests put a recording fake in its place (an offscreen test window has
// no native window for SDL to draw into).
// Threads: UI thread only (the player raises its events there).

#include <cstdint>
#include <functional>
#include <memory>

#include "media/FFPlay/FFPlay.h"
#include "platform/core/String.h"

namespace app {

using pl::String;

class TPreview;

class IPreviewPlayer {
 public:
  virtual ~IPreviewPlayer() = default;
  virtual bool AVLibLoaded() = 0;
  virtual bool LoadAVLib(const String& APath) = 0;
  virtual void SetDrivers(media::TVideoDriver AVideo, media::TAudioDriver AAudio) = 0;
  // Opens AFileName in the background (the window's thread never waits for an open); AOpened
  // gets the outcome later, unless a later Open or a Stop superseded this one first.
  virtual void Open(const String& AFileName, pl::HWND AScreenHandle, bool APaused,
                    std::function<void(bool AOpened)> AOpened) = 0;
  virtual void Stop(bool AWaitForStop) = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual void Seek(std::int64_t APTS, media::TSeekFlags AFlags, bool AWaitForSeekEnd) = 0;
  virtual bool Mute() = 0;
  virtual void SetMute(bool AValue) = 0;
  virtual pl::HWND ScreenHandle() = 0;
  virtual String LastErrMsg() = 0;
  // Why the sound device could not be opened by the last Open, or empty.
  virtual String AudioErrMsg() = 0;
  // The report of the open file's probe.
  virtual String FileInfoText() = 0;
  virtual void UpdateScreenPosition() = 0;
  // The picture on screen, owned by the player (0 x 0 without one).
  virtual pl::TBitmap* CurrentFrame() = 0;
};

// The main window's player behind the interface. Attach routes the player's OnFileOpen,
// OnPosition and OnState to the preview's handlers; Detach clears them, and drops the outcome of
// an open still under way (the window's close clears them before the player stops). The player
// is not owned.
class TFFPreviewPlayer : public IPreviewPlayer {
 public:
  explicit TFFPreviewPlayer(media::TCustomPlayer& APlayer) : FPlayer(APlayer) {}
  ~TFFPreviewPlayer() override { Detach(); }

  void Attach(TPreview& APreview);
  void Detach();
  media::TCustomPlayer& Player() { return FPlayer; }

  bool AVLibLoaded() override { return FPlayer.AVLibLoaded(); }
  bool LoadAVLib(const String& APath) override { return FPlayer.LoadAVLib(APath); }
  void SetDrivers(media::TVideoDriver AVideo, media::TAudioDriver AAudio) override {
    FPlayer.SetVideoDriver(AVideo);
    FPlayer.SetAudioDriver(AAudio);
  }
  void Open(const String& AFileName, pl::HWND AScreenHandle, bool APaused,
            std::function<void(bool AOpened)> AOpened) override;
  void Stop(bool AWaitForStop) override { FPlayer.Stop(AWaitForStop); }
  void Pause() override { FPlayer.Pause(); }
  void Resume() override { FPlayer.Resume(); }
  void Seek(std::int64_t APTS, media::TSeekFlags AFlags, bool AWaitForSeekEnd) override {
    FPlayer.Seek(APTS, AFlags, AWaitForSeekEnd);
  }
  bool Mute() override { return FPlayer.Mute(); }
  void SetMute(bool AValue) override { FPlayer.SetMute(AValue); }
  pl::HWND ScreenHandle() override { return FPlayer.ScreenHandle(); }
  String LastErrMsg() override { return FPlayer.LastErrMsg(); }
  String AudioErrMsg() override { return FPlayer.AudioErrMsg(); }
  String FileInfoText() override;
  void UpdateScreenPosition() override { FPlayer.UpdateScreenPosition(); }
  pl::TBitmap* CurrentFrame() override { return FPlayer.CurrentFrame(); }

 private:
  media::TCustomPlayer& FPlayer;
  std::shared_ptr<bool> FAttached = std::make_shared<bool>(false);  // the outcomes' way back
};

}  // namespace app

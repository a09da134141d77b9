#pragma once
// A recording stand-in for the preview's player: every call is kept as a line ("Open <file>
// <paused>", "Pause", "Seek <pts> <any>", ...); Open (at once, with its outcome) and LoadAVLib
// answer as told.
// Threads: the test's main thread.

#include <string>
#include <vector>

#include "app/preview/PreviewPlayer.h"

namespace app::previewtest {

class TFakePreviewPlayer : public IPreviewPlayer {
 public:
  bool AVLibLoaded() override { return loaded; }
  bool LoadAVLib(const String& APath) override {
    calls.push_back("LoadAVLib " + APath);
    loaded = loadSucceeds;
    if (!loaded) error = "Load library libavcodec.so.59 error: not found";
    return loaded;
  }
  void SetDrivers(media::TVideoDriver AVideo, media::TAudioDriver AAudio) override {
    calls.push_back("Drivers " + std::to_string(AVideo) + " " + std::to_string(AAudio));
  }
  void Open(const String& AFileName, pl::HWND AScreenHandle, bool APaused,
            std::function<void(bool AOpened)> AOpened) override {
    calls.push_back("Open " + AFileName + (APaused ? " paused" : " playing"));
    handle = AScreenHandle;
    if (!openSucceeds) error = "could not open " + AFileName;
    AOpened(openSucceeds);
  }
  void Stop(bool AWaitForStop) override { calls.push_back(AWaitForStop ? "Stop wait" : "Stop"); }
  void Pause() override { calls.push_back("Pause"); }
  void Resume() override { calls.push_back("Resume"); }
  void Seek(std::int64_t APTS, media::TSeekFlags AFlags, bool AWaitForSeekEnd) override {
    calls.push_back("Seek " + std::to_string(APTS) + (AFlags.Contains(media::sfAny) ? " any" : "") +
                    (AWaitForSeekEnd ? " wait" : ""));
  }
  bool Mute() override { return mute; }
  void SetMute(bool AValue) override { mute = AValue; }
  pl::HWND ScreenHandle() override { return handle; }
  String LastErrMsg() override { return error; }
  String AudioErrMsg() override { return audioError; }
  String FileInfoText() override { return report; }
  void UpdateScreenPosition() override { calls.push_back("UpdateScreenPosition"); }
  pl::TBitmap* CurrentFrame() override { return nullptr; }

  std::vector<std::string> Take() { return std::exchange(calls, {}); }

  std::vector<std::string> calls;
  bool loaded = false, loadSucceeds = true, openSucceeds = true, mute = false;
  pl::HWND handle{};
  String error, audioError;
  String report = "File Name: /v/clip.avi\r\nFormat Name: avi\r\n";
};

}  // namespace app::previewtest

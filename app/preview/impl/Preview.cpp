#include "app/preview/Preview.h"

#include <cstdio>

#include "platform/core/Exceptions.h"
#include "platform/win/Window.h"
#include "skin/controls/bsSkinSlider.h"

namespace app {

const char* PlayStateName(media::TPlayState AState) {
  static constexpr const char* kNames[] = {"Play", "Pause", "Resume", "Step", "Stop", "End"};
  const auto i = static_cast<std::size_t>(AState);
  return i < std::size(kNames) ? kNames[i] : "";
}

TPreview::TPreview(IPreviewPlayer& APlayer, const TPreviewControls& AControls, String& AFileName,
                   String& ASliderDownUp)
    : T_Movie_PLayer_FileName(AFileName), bsSkinSlider1_down_UP(ASliderDownUp), FPlayer(APlayer), FControls(AControls) {}

void TPreview::AttachControls() {
  const auto click = [](pl::TControl* c, void (TPreview::*handler)(), TPreview* self) {
    if (c) c->OnClick = [self, handler](pl::TObject*) { (self->*handler)(); };
  };
  click(FControls.bsSkinButton13, &TPreview::bsSkinButton13Click, this);
  click(FControls.bsSkinButton14, &TPreview::bsSkinButton14Click, this);
  click(FControls.bsSkinButton15, &TPreview::bsSkinButton15Click, this);
  click(FControls.bsSkinButton16, &TPreview::bsSkinButton16Click, this);
  click(FControls.bsSkinButton20, &TPreview::bsSkinButton20Click, this);
  if (auto* s = FControls.bsSkinSlider1) {
    s->OnMouseDown = [this](pl::TObject*, pl::TMouseButton, pl::TShiftState, int, int) { bsSkinSlider1MouseDown(); };
    s->OnMouseUp = [this](pl::TObject*, pl::TMouseButton, pl::TShiftState, int, int) { bsSkinSlider1MouseUp(); };
  }
}

void TPreview::AppendLog(const String& ALine) {
  if (Log) Log(ALine);
}

void TPreview::Focus() {
  if (FocusQueue) FocusQueue();
}

void TPreview::OpenPaused() {
  const pl::HWND panel = FControls.Panel6 ? FControls.Panel6->Handle() : pl::HWND{};
  FPlayer.Open(T_Movie_PLayer_FileName, panel, true, [this, panel](bool AOpened) { OpenEnded(AOpened, panel); });
}

void TPreview::OpenEnded(bool AOpened, pl::HWND APanel) {
  if (AOpened) {
    // The failure of an earlier source no longer holds.
    if (FStatusShown && Status) Status(String());
    FStatusShown = false;
    return;
  }
  AppendLog(FPlayer.LastErrMsg());
  // The user sees why in the status line; the panel shows its still picture again.
  const String audio = FPlayer.AudioErrMsg();
  if (!audio.empty()) AppendLog(audio);
  if (Status) Status(audio.empty() ? kPreviewFailed : kPreviewNoSound);
  FStatusShown = true;
  if (APanel) pl::InvalidateRect(APanel, nullptr, true);
}

void TPreview::Button31Click() {
  if (!FPlayer.AVLibLoaded() && !FPlayer.LoadAVLib(LibraryPath)) {
    AppendLog(FPlayer.LastErrMsg());
    return;
  }
  FPlayer.SetDrivers(media::vdDefault, media::adDefault);
  OpenPaused();
}

void TPreview::bsSkinButton13Click() {
  FPlayer.Resume();
  Focus();
}

void TPreview::bsSkinButton14Click() {
  FPlayer.Pause();
  Focus();
}

void TPreview::bsSkinButton15Click() {
  if (!RowSelected || !RowSelected()) return;
  try {
    FPlayer.Stop(true);
    OpenPaused();
    Focus();
  } catch (const std::exception&) {
    FPlayer.Stop(true);
  }
}

void TPreview::bsSkinButton16Click() {
  FPlayer.SetMute(true);
  if (FControls.bsSkinButton20) FControls.bsSkinButton20->Show();
  if (FControls.bsSkinButton16) FControls.bsSkinButton16->Hide();
}

void TPreview::bsSkinButton20Click() {
  FPlayer.SetMute(false);
  if (FControls.bsSkinButton16) FControls.bsSkinButton16->Show();
  if (FControls.bsSkinButton20) FControls.bsSkinButton20->Hide();
}

void TPreview::bsSkinSlider1MouseDown() {
  bsSkinSlider1_down_UP = "Down";
  FPlayer.Pause();
}

void TPreview::bsSkinSlider1MouseUp() {
  FPlayer.Pause();
  auto* s = FControls.bsSkinSlider1;
  const std::int64_t max = s ? s->MaxValue() : 0;
  const std::int64_t target = max > 0 ? FDuration * s->Value() / max : 0;
  FPlayer.Seek(target, {}, false);
  FPlayer.Resume();
  bsSkinSlider1_down_UP = "UP";
}

void TPreview::FFPlayerFileOpen(std::int64_t ADuration, int AFrameWidth, int AFrameHeight, int&, int&) {
  String report = FPlayer.FileInfoText();
  while (!report.empty() && (report.back() == '\n' || report.back() == '\r')) report.pop_back();
  if (!report.empty()) AppendLog(report);
  char line[128];
  std::snprintf(line, sizeof line, "duration: %.2f, frame size: %dx%d", static_cast<double>(ADuration) / 1000000.0,
                AFrameWidth, AFrameHeight);
  AppendLog(line);
  FDuration = ADuration;
  if (auto* s = FControls.bsSkinSlider1) {
    s->SetIncrement(5);
    s->SetMaxValue(s->Width());
    s->SetValue(0);
  }
}

void TPreview::FFPlayerPosition(std::int64_t APTS) {
  auto* s = FControls.bsSkinSlider1;
  if (!s || bsSkinSlider1_down_UP != "UP" || APTS < 0 || FDuration <= 0) return;
  s->SetValue(static_cast<int>(static_cast<std::int64_t>(s->MaxValue()) * APTS / FDuration));
}

void TPreview::FFPlayerState(media::TPlayState AState) {
  AppendLog(PlayStateName(AState));
  if (AState == media::psStop) {
    if (const pl::HWND screen = FPlayer.ScreenHandle()) {
      pl::InvalidateRect(screen, nullptr, true);
      pl::UpdateWindow(screen);
    }
  } else if (AState == media::psEnd) {
    // Back to the start, paused: the player shows the first picture and reports its position.
    FPlayer.Seek(0, {media::sfAny}, false);
    FPlayer.Pause();
  }
}

void TPreview::WindowPosChanged() { FPlayer.UpdateScreenPosition(); }

void TPreview::QueueSelectionChanged(bool ASelected, const String& ASourcePath, bool ARowMove) {
  if (auto* s = FControls.bsSkinSlider1) s->SetValue(0);
  if (!ASelected) return;
  T_Movie_PLayer_FileName = ASourcePath;
  if (!ARowMove) Button31Click();
}

void TPreview::QueueClickedWithoutSelection() { FPlayer.Stop(true); }

}  // namespace app

#include "app/preview/PreviewPlayer.h"

#include "app/preview/Preview.h"

namespace app {

void TFFPreviewPlayer::Attach(TPreview& APreview) {
  FAttached = std::make_shared<bool>(true);
  FPlayer.SetOnFileOpen([&APreview](pl::TObject*, std::int64_t ADuration, int AFrameWidth, int AFrameHeight,
                                    int& AScreenWidth, int& AScreenHeight) {
    APreview.FFPlayerFileOpen(ADuration, AFrameWidth, AFrameHeight, AScreenWidth, AScreenHeight);
  });
  FPlayer.SetOnPosition([&APreview](pl::TObject*, std::int64_t APTS) { APreview.FFPlayerPosition(APTS); });
  FPlayer.SetOnState([&APreview](pl::TObject*, media::TPlayState AState) { APreview.FFPlayerState(AState); });
}

void TFFPreviewPlayer::Open(const String& AFileName, pl::HWND AScreenHandle, bool APaused,
                            std::function<void(bool AOpened)> AOpened) {
  FPlayer.OpenInBackground(AFileName, AScreenHandle, APaused,
                           [attached = FAttached, AOpened = std::move(AOpened)](bool AResult) {
                             if (*attached && AOpened) AOpened(AResult);
                           });
}

void TFFPreviewPlayer::Detach() {
  *FAttached = false;
  FPlayer.SetOnFileOpen(nullptr);
  FPlayer.SetOnPosition(nullptr);
  FPlayer.SetOnState(nullptr);
  FPlayer.SetOnHook(nullptr);
}

String TFFPreviewPlayer::FileInfoText() {
  media::TAVProbe* probe = FPlayer.AVProbe();
  return probe && probe->FileHandle() ? probe->FileInfoText() : String();
}

}  // namespace app

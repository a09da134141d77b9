// The preview over the real player (SDL's dummy drivers, an offscreen panel): the selected row
// opens paused, the thumb follows playback after "播放", and the end rewinds and waits paused;
// "播放" then plays again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "app/preview/Preview.h"
#include "media/tests/FrameMedia.h"
#include "media/tests/PlayerMedia.h"
#include "media/tests/TestMedia.h"
#include "platform/controls/Forms.h"
#include "platform/sys/AudioThreads.h"
#include "platform/sys/Environment.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/TestFiles.h"
#include "platform/testkit/TestWait.h"
#include "skin/controls/bsSkinPanel.h"
#include "skin/controls/bsSkinSlider.h"

namespace app::previewtest {
namespace {

class PreviewPlaybackTest : public pl::testkit::ControlTest {
 protected:
  void SetUp() override {
    pl::testkit::ControlTest::SetUp();
    ASSERT_TRUE(dir_.Ok());
    form_ = pl::TComponent::Create<pl::TForm>(nullptr);
    form_->SetBounds(0, 0, 300, 260);
    auto* panel = pl::TComponent::Create<skin::TbsSkinPanel>(form_);
    panel->SetBounds(10, 10, 254, 173);
    panel->SetParent(form_);
    slider_ = pl::TComponent::Create<skin::TbsSkinSlider>(form_);
    slider_->SetBounds(10, 186, 254, 31);
    slider_->SetParent(form_);
    form_->Show();
    player_ = std::make_unique<media::TFFPlayer>(nullptr);
    adapter_ = std::make_unique<TFFPreviewPlayer>(*player_);
    TPreviewControls controls;
    controls.Panel6 = panel;
    controls.bsSkinSlider1 = slider_;
    preview_ = std::make_unique<TPreview>(*adapter_, controls, file_, downUp_);
    preview_->LibraryPath = pl::ExePath() + "LibAV";
    preview_->Log = [this](const pl::String& line) { log_.push_back(line); };
    adapter_->Attach(*preview_);
  }
  void TearDown() override {
    adapter_->Detach();
    player_->Stop(true);
    preview_.reset();
    adapter_.reset();
    player_.reset();
    // The player's devices close on audio threads, joined here as at the program's end.
    pl::WaitAudioThreads(std::chrono::milliseconds(pl::testkit::kWaitMs));
    delete form_;
    pl::testkit::ControlTest::TearDown();
  }
  static bool PumpUntil(const std::function<bool()>& done, int limitMs = pl::testkit::kWaitMs) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      pl::ProcessMessages();
      pl::Sleep(2);
    }
    return true;
  }
  bool Logged(const pl::String& line) const { return std::find(log_.begin(), log_.end(), line) != log_.end(); }
  // The frame number (FrameMedia.h) of the picture the panel shows; -1 without one.
  int ShownFrame() {
    pl::TBitmap* shown = adapter_->CurrentFrame();
    if (!shown || shown->Width() == 0 || shown->Height() == 0) return -1;
    return media::testmedia::ReadFrameNumber(
        [&](int x, int y) {
          const auto* p = static_cast<const std::uint8_t*>(shown->ScanLine(y)) + 3 * x;
          return (p[0] + p[1] + p[2]) / 3;
        },
        shown->Width(), shown->Height());
  }

  pl::testkit::TempDir dir_{"preview"};
  pl::TForm* form_ = nullptr;
  skin::TbsSkinSlider* slider_ = nullptr;
  std::unique_ptr<media::TFFPlayer> player_;
  std::unique_ptr<TFFPreviewPlayer> adapter_;
  std::unique_ptr<TPreview> preview_;
  std::vector<pl::String> log_;
  pl::String file_, downUp_ = "UP";
};

TEST_F(PreviewPlaybackTest, SelectedRowPlaysAndThePositionFollows) {
  media::testmedia::TTestMediaParams params;
  params.Seconds = 2;
  const pl::String file = media::testmedia::WriteTestMedia(dir_.Path(), media::testmedia::TTestMedia::AviMpeg4Mp3, params);
  preview_->QueueSelectionChanged(true, file, false);
  ASSERT_TRUE(player_->AVLibLoaded()) << player_->LastErrMsg();
  ASSERT_TRUE(PumpUntil([&] { return preview_->FDuration > 0; })) << (log_.empty() ? "" : log_.back());
  ASSERT_GT(preview_->FDuration, 1900000);
  EXPECT_EQ(slider_->MaxValue(), 254);
  const auto logged = [&](const char* AStart) {
    return std::find_if(log_.begin(), log_.end(), [AStart](const pl::String& l) { return l.rfind(AStart, 0) == 0; });
  };
  EXPECT_NE(logged("File Name: "), log_.end());
  ASSERT_NE(logged("duration: "), log_.end());
  const pl::String& line = *logged("duration: ");
  EXPECT_EQ(line.rfind("duration: 2.0", 0), 0u) << line;  // the sound's padding may add a few ms
  EXPECT_EQ(line.substr(line.size() - 21), ", frame size: 160x120") << line;
  // Opened paused: the first pictures are shown, then nothing plays.
  ASSERT_TRUE(PumpUntil([&] { return Logged("Pause") && player_->CurrentFrame()->Width() == 160; }));
  PumpUntil([] { return false; }, 500);
  const int opened = slider_->Value();
  EXPECT_LT(opened, 30);
  PumpUntil([] { return false; }, 500);
  EXPECT_EQ(slider_->Value(), opened) << "opened paused";

  // The slider's values as the position moves it (each one, however late the test looks).
  std::vector<int> values;
  slider_->OnChange = [&](pl::TObject*) { values.push_back(slider_->Value()); };
  preview_->bsSkinButton13Click();  // "播放"
  // At the end the preview rewinds and waits paused; "播放" plays from the start again.
  ASSERT_TRUE(PumpUntil([&] { return Logged("End"); }));
  EXPECT_TRUE(std::any_of(values.begin(), values.end(), [](int v) { return v >= 60 && v < 254; }))
      << "the slider did not follow the play through the middle";
  ASSERT_TRUE(PumpUntil([&] { return player_->Paused() && log_.back() == "Pause"; }));
  EXPECT_EQ(std::find(log_.begin(), log_.end(), "End") + 1, log_.end() - 1);
  // (Late reports of the end may still come; a busy machine may drop pictures, and their
  // reports, on the way.)
  values.clear();
  preview_->bsSkinButton13Click();
  ASSERT_TRUE(PumpUntil([&] { return std::any_of(values.begin(), values.end(), [](int v) { return v > 0 && v < 127; }); }))
      << "the play did not start at the start: " << slider_->Value() << " pts " << player_->CurrentPTS()
      << " last " << log_.back();
  EXPECT_EQ(log_.back(), "Resume");
}

// An H.264 transport stream whose only key picture is its first, decoded ahead of the first
// picture's time (B-frames), with sound past its pictures; MPEG-2 program streams with a key
// picture every 15 at 10 a second and MP2 sound, the first key picture decoded before the file's
// start time (the sound's): of 720 x 576 pictures from the "vob" and the "mpeg" muxers, each
// picture in packets of its own with its times, and of small pictures that share packets; and a
// cut of one made by copying its packets from its second key picture (no pts on it, B-frames
// after it that refer to a picture left out, no time on the packets before the next key
// picture). The end comes by playing through, or soon after a drag to 95 % (the key picture too
// far back to play from there). The preview rewinds and waits paused on the start, the picture
// and the thumb where the open showed them; "播放" then plays it again: the picture and the thumb
// move.
TEST_F(PreviewPlaybackTest, PlayAfterTheEndPlaysAgainFromTheStart) {
  struct Case {
    const char* what;
    const char* name;
    const char* muxer;
    media::testmedia::TFrameVideoParams video;  // at 10 pictures a second
    double sound;                               // seconds
    bool drag;
    int cutFrom = -1;  // the cut's key picture (0 the first), -1 no cut
  };
  const auto oneKey = [](int frames) {
    return media::testmedia::TFrameVideoParams{
        .Frames = frames, .Gop = 250, .FrameRate = 10, .Codec = "libx264", .BFrames = 2};
  };
  const auto gop15 = [](int frames, int width = 160, int height = 64, int bFrames = 0) {
    return media::testmedia::TFrameVideoParams{.Frames = frames, .Gop = 15, .Width = width, .Height = height,
                                               .FrameRate = 10, .Codec = "mpeg2video", .BFrames = bFrames};
  };
  for (const Case& c : {Case{"one key picture, played to the end", "short.ts", "mpegts", oneKey(20), 2.5, false},
                        Case{"one key picture, dragged to 95 %", "long.ts", "mpegts", oneKey(180), 20, true},
                        Case{"small pictures, played to the end", "short.mpg", "mpeg", gop15(20), 2, false},
                        Case{"small pictures, dragged to 95 %", "long.mpg", "mpeg", gop15(180), 18, true},
                        Case{"vob, played to the end", "short.vob.mpg", "vob", gop15(20, 720, 576), 2, false},
                        Case{"vob, dragged to 95 %", "long.vob.mpg", "vob", gop15(180, 720, 576), 18, true},
                        Case{"mpeg, played to the end", "short.ps.mpg", "mpeg", gop15(20, 720, 576), 2, false},
                        Case{"cut, played to the end", "base.mpg", "mpeg", gop15(35, 160, 64, 2), 3.5, false, 1}}) {
    SCOPED_TRACE(c.what);
    pl::String file = media::testmedia::WriteFrameNumberVideoWithTone(dir_.Path(), c.video, c.sound, c.muxer, c.name);
    if (c.cutFrom >= 0) file = media::testmedia::WriteCopiedCut(dir_.Path(), file, c.cutFrom, 0.7, c.muxer, "cut.mpg");
    const int first = c.cutFrom >= 0 ? 15 * c.cutFrom : 0;  // the number of the first picture
    log_.clear();
    preview_->QueueSelectionChanged(true, file, false);
    ASSERT_TRUE(PumpUntil([&] { return Logged("Pause") && ShownFrame() >= 0; }))
        << "opened paused: frame " << ShownFrame() << ", log " << (log_.empty() ? "" : log_.back());
    EXPECT_GE(ShownFrame(), first);
    EXPECT_LE(ShownFrame(), first + 2);
    const int opened = slider_->Value();  // where the first picture is
    const int slack = slider_->MaxValue() * 3 / c.video.Frames;  // three pictures
    if (c.drag) {
      preview_->bsSkinSlider1MouseDown();
      slider_->SetValue(slider_->MaxValue() * 95 / 100);
      preview_->bsSkinSlider1MouseUp();
    } else {
      preview_->bsSkinButton13Click();  // "播放"
    }
    ASSERT_TRUE(PumpUntil([&] { return Logged("End"); }));
    // Rewound without waiting, then paused: a picture of the start shows (those queued before
    // the pause landed may follow the first).
    EXPECT_TRUE(PumpUntil([&] {
      return player_->Paused() && ShownFrame() >= first && ShownFrame() <= first + 2;
    })) << "the start does not show: frame " << ShownFrame();
    EXPECT_TRUE(PumpUntil([&] { return slider_->Value() <= opened + slack; }))
        << "the thumb rests at " << slider_->Value() << ", at " << opened << " after the open";

    std::vector<int> values;
    slider_->OnChange = [&](pl::TObject*) { values.push_back(slider_->Value()); };
    const int before = ShownFrame();
    preview_->bsSkinButton13Click();
    EXPECT_TRUE(PumpUntil([&] {
      const int shown = ShownFrame();
      return shown >= first + 5 && shown > before;
    })) << "the picture stays: frame " << ShownFrame() << ", " << before << " before";
    EXPECT_TRUE(PumpUntil([&] { return std::any_of(values.begin(), values.end(), [](int v) { return v > 0 && v < 127; }); }))
        << "the thumb stays: " << slider_->Value();
    slider_->OnChange = nullptr;
    player_->Stop(true);
  }
}

}  // namespace
}  // namespace app::previewtest

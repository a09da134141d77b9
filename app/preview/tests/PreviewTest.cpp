// The preview panel's handlers over a recording player: opening the selected row paused, the
// slider's arithmetic and its hold, the buttons, the end-of-file rewind, the log lines and the
// queue list's selection.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/preview/Preview.h"
#include "app/preview/tests/FakePreviewPlayer.h"
#include "platform/controls/Forms.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinPanel.h"
#include "skin/controls/bsSkinSlider.h"

namespace app::previewtest {
namespace {

using Calls = std::vector<std::string>;

class PreviewTest : public pl::testkit::ControlTest {
 protected:
  void SetUp() override {
    pl::testkit::ControlTest::SetUp();
    form_ = pl::TComponent::Create<pl::TForm>(nullptr);
    form_->SetBounds(0, 0, 400, 300);
    const auto place = [&](pl::TControl* c, int x, int y, int w, int h) {
      c->SetBounds(x, y, w, h);
      c->SetParent(form_);
      return c;
    };
    controls_.Panel6 = static_cast<pl::TWinControl*>(place(pl::TComponent::Create<skin::TbsSkinPanel>(form_), 10, 10, 254, 173));
    slider_ = pl::TComponent::Create<skin::TbsSkinSlider>(form_);
    place(slider_, 10, 186, 254, 31);
    controls_.bsSkinSlider1 = slider_;
    pl::TControl** buttons[] = {&controls_.bsSkinButton13, &controls_.bsSkinButton14, &controls_.bsSkinButton15,
                                &controls_.bsSkinButton16, &controls_.bsSkinButton20};
    int x = 10;
    for (pl::TControl** b : buttons) {
      *b = place(pl::TComponent::Create<skin::TbsSkinButton>(form_), x, 220, 30, 30);
      if (b != &controls_.bsSkinButton16) x += 32;
    }
    controls_.bsSkinButton20->Hide();
    form_->Show();
    preview_ = std::make_unique<TPreview>(player_, controls_, file_, downUp_);
    preview_->Log = [this](const pl::String& line) { log_.push_back(line); };
    preview_->Status = [this](const pl::String& text) { status_.push_back(text); };
    preview_->FocusQueue = [this] { ++focus_; };
    preview_->RowSelected = [this] { return selected_; };
    preview_->LibraryPath = "/opt/tolvane/LibAV";
    preview_->AttachControls();
  }
  void TearDown() override {
    preview_.reset();
    delete form_;
    pl::testkit::ControlTest::TearDown();
  }
  // A file of ADuration microseconds opened: the player's file-open event.
  void Opened(std::int64_t ADuration) {
    int w = 254, h = 173;
    preview_->FFPlayerFileOpen(ADuration, 640, 480, w, h);
  }
  void Click(pl::TControl* c) { static_cast<skin::TbsSkinButton*>(c)->ButtonClick(); }

  pl::TForm* form_ = nullptr;
  TPreviewControls controls_;
  skin::TbsSkinSlider* slider_ = nullptr;
  TFakePreviewPlayer player_;
  std::unique_ptr<TPreview> preview_;
  std::vector<pl::String> log_, status_;
  pl::String file_, downUp_ = "UP";
  int focus_ = 0;
  bool selected_ = true;
};

TEST_F(PreviewTest, SelectingARowOpensItPaused) {
  slider_->SetValue(40);
  preview_->QueueSelectionChanged(true, "/v/clip.avi", false);
  EXPECT_EQ(slider_->Value(), 0);
  EXPECT_EQ(preview_->T_Movie_PLayer_FileName, "/v/clip.avi");
  EXPECT_EQ(player_.Take(), (Calls{"LoadAVLib /opt/tolvane/LibAV", "Drivers 0 0", "Open /v/clip.avi paused"}));
  EXPECT_EQ(player_.handle, controls_.Panel6->Handle());
  // Loaded once: the next row only opens.
  preview_->QueueSelectionChanged(true, "/v/two.mkv", false);
  EXPECT_EQ(player_.Take(), (Calls{"Drivers 0 0", "Open /v/two.mkv paused"}));
  // A row move, or no row: no reopening.
  preview_->QueueSelectionChanged(true, "/v/clip.avi", true);
  preview_->QueueSelectionChanged(false, "", false);
  EXPECT_EQ(player_.Take(), Calls{});
  EXPECT_EQ(preview_->T_Movie_PLayer_FileName, "/v/clip.avi");
  EXPECT_TRUE(log_.empty());
  // A click that leaves no row selected stops the preview.
  preview_->QueueClickedWithoutSelection();
  EXPECT_EQ(player_.Take(), Calls{"Stop wait"});
}

TEST_F(PreviewTest, FailuresGoToTheLog) {
  player_.loadSucceeds = false;
  preview_->QueueSelectionChanged(true, "/v/clip.avi", false);
  EXPECT_EQ(player_.Take(), Calls{"LoadAVLib /opt/tolvane/LibAV"});
  EXPECT_EQ(log_, std::vector<pl::String>{"Load library libavcodec.so.59 error: not found"});
  player_.loadSucceeds = true;
  player_.openSucceeds = false;
  preview_->QueueSelectionChanged(true, "/v/broken.avi", false);
  EXPECT_EQ(log_.back(), "could not open /v/broken.avi");
  EXPECT_EQ(status_, std::vector<pl::String>{"无法预览该文件！"});
  // An audio-only source without a sound device: the log says why, the status line tells the user.
  player_.audioError = "SDL_OpenAudio() failed: no audio device";
  preview_->QueueSelectionChanged(true, "/v/tone.wav", false);
  EXPECT_EQ(std::vector<pl::String>(log_.end() - 2, log_.end()),
            (std::vector<pl::String>{"could not open /v/tone.wav", player_.audioError}));
  EXPECT_EQ(status_.back(), "无法预览该文件：没有可用的声音设备！");
  // A source that opens afterwards withdraws the failure, once; "停止" reopening it says nothing.
  player_.openSucceeds = true;
  player_.audioError.clear();
  preview_->QueueSelectionChanged(true, "/v/clip.avi", false);
  EXPECT_EQ(status_.back(), "");
  const std::size_t told = status_.size();
  preview_->QueueSelectionChanged(true, "/v/clip2.avi", false);
  Click(controls_.bsSkinButton15);
  EXPECT_EQ(status_.size(), told);
}

TEST_F(PreviewTest, FileOpenLogsAndSetsTheSlider) {
  slider_->SetValue(30);
  Opened(100000000);
  EXPECT_EQ(log_, (std::vector<pl::String>{"File Name: /v/clip.avi\r\nFormat Name: avi",
                                           "duration: 100.00, frame size: 640x480"}));
  EXPECT_EQ(preview_->FDuration, 100000000);
  EXPECT_EQ(slider_->MaxValue(), 254);
  EXPECT_EQ(slider_->Increment(), 5);
  EXPECT_EQ(slider_->Value(), 0);
}

TEST_F(PreviewTest, PositionMovesTheThumbUnlessHeld) {
  preview_->FFPlayerPosition(25000000);  // no file yet: nothing
  EXPECT_EQ(slider_->Value(), 0);
  Opened(100000000);
  preview_->FFPlayerPosition(25000000);
  EXPECT_EQ(slider_->Value(), 63);  // 254 * 25e6 div 100e6
  preview_->FFPlayerPosition(99999999);
  EXPECT_EQ(slider_->Value(), 253);
  preview_->FFPlayerPosition(-1);
  EXPECT_EQ(slider_->Value(), 253);
  // Hours-long files stay exact (64-bit arithmetic).
  Opened(36000000000);
  preview_->FFPlayerPosition(18000000000);
  EXPECT_EQ(slider_->Value(), 127);

  preview_->bsSkinSlider1MouseDown();
  EXPECT_EQ(preview_->bsSkinSlider1_down_UP, "Down");
  preview_->FFPlayerPosition(36000000000);
  EXPECT_EQ(slider_->Value(), 127) << "the thumb stays while the mouse holds it";
}

// A 100-second file, released at 127 of 254: seek to the middle and play, also when paused before.
TEST_F(PreviewTest, SliderReleaseSeeksAndPlays) {
  Opened(100000000);
  player_.Take();
  preview_->bsSkinSlider1MouseDown();
  EXPECT_EQ(player_.Take(), Calls{"Pause"});
  slider_->SetValue(127);
  preview_->bsSkinSlider1MouseUp();
  EXPECT_EQ(player_.Take(), (Calls{"Pause", "Seek 50000000", "Resume"}));
  EXPECT_EQ(preview_->bsSkinSlider1_down_UP, "UP");
}

// The slider's own mouse events reach the handlers (the thumb moved by the press, then read).
TEST_F(PreviewTest, SliderMouseEvents) {
  Opened(100000000);
  player_.Take();
  const pl::TPoint middle = slider_->ClientToScreen({127, 15});
  pl::testkit::MouseDown(middle);
  EXPECT_EQ(preview_->bsSkinSlider1_down_UP, "Down");
  pl::testkit::MouseUp(middle);
  EXPECT_EQ(preview_->bsSkinSlider1_down_UP, "UP");
  const Calls calls = player_.Take();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0], "Pause");
  EXPECT_EQ(calls[3], "Resume");
  EXPECT_EQ(calls[2], "Seek " + std::to_string(std::int64_t{100000000} * slider_->Value() / 254));
}

TEST_F(PreviewTest, Buttons) {
  preview_->QueueSelectionChanged(true, "/v/clip.avi", false);
  player_.Take();
  Click(controls_.bsSkinButton13);
  Click(controls_.bsSkinButton14);
  EXPECT_EQ(player_.Take(), (Calls{"Resume", "Pause"}));
  EXPECT_EQ(focus_, 2);
  // "停止" twice: closed and reopened paused at the start each time.
  Click(controls_.bsSkinButton15);
  Click(controls_.bsSkinButton15);
  EXPECT_EQ(player_.Take(), (Calls{"Stop wait", "Open /v/clip.avi paused", "Stop wait", "Open /v/clip.avi paused"}));
  EXPECT_EQ(focus_, 4);
  // Without a selected row "停止" does nothing.
  selected_ = false;
  Click(controls_.bsSkinButton15);
  EXPECT_EQ(player_.Take(), Calls{});
}

TEST_F(PreviewTest, MuteSwapsTheTwins) {
  Click(controls_.bsSkinButton16);
  EXPECT_TRUE(player_.mute);
  EXPECT_FALSE(controls_.bsSkinButton16->Visible());
  EXPECT_TRUE(controls_.bsSkinButton20->Visible());
  EXPECT_EQ(controls_.bsSkinButton20->BoundsRect().TopLeft(), controls_.bsSkinButton16->BoundsRect().TopLeft());
  preview_->QueueSelectionChanged(true, "/v/other.avi", false);
  EXPECT_TRUE(player_.mute) << "opening another file keeps the mute";
  Click(controls_.bsSkinButton20);
  EXPECT_FALSE(player_.mute);
  EXPECT_TRUE(controls_.bsSkinButton16->Visible());
  EXPECT_FALSE(controls_.bsSkinButton20->Visible());
}

TEST_F(PreviewTest, StatesAreLoggedAndTheEndRewinds) {
  const media::TPlayState states[] = {media::psPlay, media::psPause, media::psResume, media::psStep, media::psStop};
  for (auto s : states) preview_->FFPlayerState(s);
  EXPECT_EQ(log_, (std::vector<pl::String>{"Play", "Pause", "Resume", "Step", "Stop"}));
  EXPECT_EQ(player_.Take(), Calls{});
  preview_->FFPlayerState(media::psEnd);
  EXPECT_EQ(log_.back(), "End");
  EXPECT_EQ(player_.Take(), (Calls{"Seek 0 any", "Pause"}));
  preview_->WindowPosChanged();
  EXPECT_EQ(player_.Take(), Calls{"UpdateScreenPosition"});
}

}  // namespace
}  // namespace app::previewtest

// The dialog "视频和音频信息": its frame and places, and the labels set at every showing. (Its
// picture: PreviewWindowTest.DISABLED_GrabPlayingPreviewAndInformation of the app tests.)
#include <gtest/gtest.h>

#include "app/mediainfo/MediaInfoForm.h"
#include "assets/Assets.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinLabels.h"
#include "skin/controls/bsSkinPanel.h"
#include "skin/core/bsSkinData.h"
#include "skin/forms/bsSkinForms.h"

namespace app {
namespace {

class MediaInfoForm : public pl::testkit::ControlTest {
 protected:
  void SetUp() override {
    pl::testkit::ControlTest::SetUp();
    list_ = pl::TComponent::Create<skin::TbsCompressedSkinList>(nullptr);
    assets::LoadUserSkinList(*list_);
    data_ = pl::TComponent::Create<skin::TbsSkinData>(nullptr);
    data_->SetSkinList(list_);
  }
  void TearDown() override {
    pl::testkit::ControlTest::TearDown();
    delete data_;
    delete list_;
  }
  static TMediaInfo Sample() {
    media::TAudioStreamInfo audio;
    audio.SampleRate = 44100;
    audio.Channels = 2;
    audio.BitRate = 128000;
    media::TVideoStreamInfo video;
    video.Width = 1280;
    video.Height = 720;
    video.BitRate = 2500000;
    video.FrameRate = {30000, 1001};
    const String report =
        "File Name: /home/user/视频/假期 海边.mp4\r\nFormat Name: mov,mp4,m4a,3gp,3g2,mj2\r\n"
        "Format Long Name: QuickTime / MOV\r\nFile Size: 52.31 MB\r\nDuration: 00:03:12.480\r\n"
        "StartTime: 0.000000\r\nBit Rate: 2279 kb/s\r\n"
        "Stream #0(und), 1/30000: Video: h264 (High) (avc1 / 0x31637661), yuv420p(tv, bt709, progressive), "
        "1280x720 [SAR 1:1 DAR 16:9], 2150 kb/s, 29.97 fps, 29.97 tbr, 30k tbn, StartTime: 0.000000, "
        "Duration: 00:03:12.459\r\n"
        "Stream #1(und), 1/44100: Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, stereo, fltp, 128 kb/s, "
        "StartTime: 0.000000, Duration: 00:03:12.480\r\n";
    return CutMediaInfo("/home/user/视频/假期 海边.mp4", "mov,mp4,m4a,3gp,3g2,mj2", "QuickTime / MOV", report, audio, video);
  }

  skin::TbsCompressedSkinList* list_ = nullptr;
  skin::TbsSkinData* data_ = nullptr;
};

TEST_F(MediaInfoForm, LayoutAndLabels) {
  auto* f = pl::TComponent::Create<TForm9>(nullptr, data_);
  EXPECT_EQ(f->Caption(), "视频和音频信息");
  EXPECT_EQ(f->ClientWidth(), 662);
  EXPECT_EQ(f->ClientHeight(), 458);
  EXPECT_TRUE(f->bsSkinForm1->BorderIcons().Empty());
  const char* captions[] = {"文件格式信息", "视频格式信息", "音频格式信息"};
  const pl::TRect places[] = {{56, 16, 617, 159}, {56, 171, 617, 268}, {56, 283, 617, 380}};
  for (int g = 0; g < 3; ++g) {
    EXPECT_EQ(f->GroupBoxes[g]->Caption(), captions[g]);
    EXPECT_EQ(f->GroupBoxes[g]->BoundsRect(), places[g]);
  }
  EXPECT_EQ(f->suiButton1->BoundsRect(), pl::TRect(542, 403, 617, 428));
  EXPECT_EQ(f->suiButton1->Caption(), "确定");
  EXPECT_EQ(f->ValueLabel(miChannels)->Caption(), "11111111111111");

  f->Info = Sample();
  f->Show();
  pl::ProcessMessages();
  const TMediaInfoTexts texts = MediaInfoTexts(f->Info);
  for (int i = 0; i < miLabelCount; ++i)
    EXPECT_EQ(f->ValueLabel(static_cast<TMediaInfoLabel>(i))->Caption(), texts[static_cast<std::size_t>(i)]);
  EXPECT_EQ(f->ValueLabel(miResolution)->Caption(), "1280*720");
  EXPECT_EQ(f->ValueLabel(miFrameRate)->Caption(), "29.97");
  EXPECT_EQ(f->ValueLabel(miChannels)->Caption(), "立体声  ");
  EXPECT_EQ(f->ValueLabel(miFileExt)->Caption(), ".mp4");
  // The caption band stretches with the box, so whole captions show.
  for (auto* box : f->GroupBoxes) {
    box->Repaint();
    EXPECT_GE(box->NewCaptionRect.Width(), 540) << box->Caption();
  }
  // "确定" closes the dialog.
  f->suiButton1->ButtonClick();
  pl::ProcessMessages();
  EXPECT_FALSE(f->Visible());
  delete f;
}

}  // namespace
}  // namespace app

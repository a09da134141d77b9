// The options dialog: the lists a profile shows, and what OK and Cancel hand back.
#include <gtest/gtest.h>

#include <vector>

#include "app/tests/AppTestKit.h"
#include "profiles/OptionLists.h"
#include "profiles/ProfileTable.h"

namespace apptest {
namespace {

std::vector<pl::String> ItemsOf(app::TAppComboBox* Box) {
  std::vector<pl::String> out;
  for (int i = 0; i < Box->Items()->Count(); ++i) out.push_back(Box->Items()->Strings(i));
  return out;
}

std::vector<pl::String> ListOf(const profiles::ProfileRow& Row, profiles::OptionBoxSlot Slot) {
  std::vector<pl::String> out;
  for (const char* t : profiles::GetOptionList(Row.lists[Slot].list).items) out.push_back(t);
  return out;
}

class OptionsDialog : public AppTest {
 protected:
  // Shows the dialog for Code as the chooser does, for the source clip.mkv.
  app::TForm8* ShowFor(int Code) {
    if (!forms_.Form1) forms_ = Start();
    forms_.Form1->AFileName = Dir().Path("clip.mkv");
    forms_.Form1->VideoSelectType = Code;
    forms_.Form8->Hide();
    forms_.Form8->Show();
    return forms_.Form8;
  }
  // The chooser shown modally, "下一步" pressed in it and Inside run in the options dialog.
  void AddThroughChooser(std::function<void(app::TForm8*)> Inside) {
    app::TForm7* c = forms_.Form7;
    app::TForm8* o = forms_.Form8;
    WhenModal([c, o, Inside] {
      WhenModal([o, Inside] {
        ASSERT_TRUE(o->Visible());
        Inside(o);
      });
      c->suiButton1Click(c);
    });
    c->ShowModal();
  }
  app::TProgramForms forms_;
};

// Each box shows its list from the profile table with the row's default picked; a profile
// without picture disables the four video lists.
TEST_F(OptionsDialog, ListsOfAVideoRowAndOfAnAudioRow) {
  struct Case {
    int code;
    std::vector<pl::String> shown;  // channels, size, video rate, frame rate, audio rate, sample rate, aspect
    bool video;
  };
  const Case cases[] = {
      {800, {"立体声", "320*240", "768 kbps", "25.00", "128 kbps", "48000", "保持原视频模式"}, true},
      {200, {"立体声", "该格式无视频", "无视频", "无视频", "128 kbps", "44100", "无视频"}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.code);
    app::TForm8* o = ShowFor(k.code);
    const profiles::ProfileRow& row = *profiles::FindProfile(k.code);
    app::TAppComboBox* boxes[] = {o->suiComboBox10, o->suiComboBox3, o->suiComboBox2, o->suiComboBox4,
                                  o->suiComboBox6,  o->suiComboBox7, o->suiComboBox8};
    for (int slot = 0; slot < profiles::kVisibleBoxCount; ++slot) {
      SCOPED_TRACE(slot);
      EXPECT_EQ(ItemsOf(boxes[slot]), ListOf(row, static_cast<profiles::OptionBoxSlot>(slot)));
      EXPECT_EQ(boxes[slot]->Text(), k.shown[static_cast<std::size_t>(slot)]);
      const bool videoBox = slot == 1 || slot == 2 || slot == 3 || slot == 6;
      EXPECT_EQ(boxes[slot]->Enabled(), !videoBox || k.video);
    }
    EXPECT_EQ(o->suiEdit1->Text(), Dir().Path("clip.mkv"));
  }
  // The no-picture lists hold one item each.
  app::TForm8* o = forms_.Form8;
  EXPECT_EQ(ItemsOf(o->suiComboBox3), std::vector<pl::String>{"该格式无视频"});
  EXPECT_EQ(ItemsOf(o->suiComboBox2), std::vector<pl::String>{"无视频"});
  // Showing a video row again enables the video lists.
  ShowFor(800);
  EXPECT_TRUE(forms_.Form8->suiComboBox3->Enabled());
}

TEST_F(OptionsDialog, OkHandsBackExactlyTheProfilesFields) {
  forms_ = Start();
  const pl::String folder = forms_.Form1->suiEdit1->Text();
  forms_.Form1->AFileName = Dir().Path("clip.mkv");
  forms_.Form1->VideoSelectType = 800;
  AddThroughChooser([](app::TForm8* o) { o->suiButton1Click(o); });
  EXPECT_EQ(forms_.Form7->NextorCancel, "1");
  EXPECT_FALSE(forms_.Form7->Visible());
  EXPECT_FALSE(forms_.Form8->Visible());

  const profiles::ProfileRow& row = *profiles::FindProfile(800);
  profiles::ProfileFields want;
  want.Video_OutPutFileName = folder + "/clip.mp4";
  want.Video_FileExt = row.fileExt ? row.fileExt : "";
  want.Video_VideoCodec = row.videoCodec ? row.videoCodec : "";
  want.Video_VideoTag = row.videoTag ? row.videoTag : "";
  want.Video_AudioCodec = row.audioCodec ? row.audioCodec : "";
  want.Video_FileFormat = row.fileFormat ? row.fileFormat : "";
  want.Video_AudioChannels = "2";
  want.Video_AudioSampleRate = "48000";
  want.Video_FrameSize = "320*240";
  want.Video_FrameRate = "25.00";
  want.Video_FrameAspectRatio = "";
  want.Video_VideoBitrate = 768000;
  want.Video_AudioBitrate = 128000;
  want.Video_TimeStart = 0;
  EXPECT_EQ(forms_.Form1->Profile, want);
  EXPECT_EQ(forms_.Form1->StartTime_TimeLength, "NoSelect");
}

// Chosen texts that differ from the defaults, and the disc and AMR rows.
TEST_F(OptionsDialog, OkMapsTheChosenTexts) {
  app::TForm8* o = ShowFor(800);
  o->suiComboBox8->SetItemIndex(3);   // "宽屏视频37:20模式"
  o->suiComboBox10->SetItemIndex(1);  // "单声道"
  o->suiButton1Click(o);
  EXPECT_EQ(forms_.Form1->Profile.Video_FrameAspectRatio, "37:20");
  EXPECT_EQ(forms_.Form1->Profile.Video_AudioChannels, "1");

  o = ShowFor(212);  // AMR: mono, 8000 Hz, "7.4 kbps"
  o->suiButton1Click(o);
  EXPECT_EQ(forms_.Form1->Profile.Video_AudioChannels, "1");
  EXPECT_EQ(forms_.Form1->Profile.Video_AudioSampleRate, "8000");
  EXPECT_EQ(forms_.Form1->Profile.Video_AudioBitrate, 7400);

  o = ShowFor(200);  // MP3: no picture
  o->suiButton1Click(o);
  EXPECT_EQ(forms_.Form1->Profile.Video_FrameSize, "");
  EXPECT_EQ(forms_.Form1->Profile.Video_VideoBitrate, -1000);
  EXPECT_TRUE(forms_.Form1->Profile.Video_DisableVideo);

  o = ShowFor(111);  // DVD: the disc target overrides the visible lists
  o->suiButton1Click(o);
  const profiles::ProfileFields& p = forms_.Form1->Profile;
  EXPECT_EQ(p.Video_TargetType, "dvd");
  EXPECT_EQ(p.Video_NormType, "PAL");
  EXPECT_EQ(p.Video_AudioVolume, "256");
  EXPECT_EQ(p.Video_VideoBitrate, -1000);
  EXPECT_EQ(p.Video_AudioBitrate, -1000);
  EXPECT_EQ(p.Video_FrameSize, "");
  EXPECT_EQ(p.Video_VideoCodec, "");
  EXPECT_EQ(p.Video_OutPutFileName, forms_.Form1->suiEdit1->Text() + "/clip_PAL.mpg");
}

TEST_F(OptionsDialog, CancelReturnsToTheChooserAndForgetsTheChoice) {
  forms_ = Start();
  forms_.Form1->AFileName = Dir().Path("clip.mkv");
  app::TForm7* c = forms_.Form7;
  bool back = false;
  WhenModal([&] {
    WhenModal([&] {
      forms_.Form8->suiComboBox3->SetItemIndex(0);
      forms_.Form8->suiButton2Click(forms_.Form8);
    });
    c->suiButton1Click(c);
    back = c->Visible() && !forms_.Form8->Visible() && c->NextorCancel == "2";
    c->suiButton2Click(c);
  });
  c->ShowModal();
  EXPECT_TRUE(back);
  EXPECT_EQ(c->NextorCancel, "2");
  EXPECT_FALSE(c->Visible());
  app::TForm8* o = ShowFor(800);
  EXPECT_EQ(o->suiComboBox3->Text(), "320*240");
}

// A code without a profile fills nothing; OK then hands nothing over and the dialog stays.
TEST_F(OptionsDialog, OkWithEmptyListsDoesNothing) {
  app::TForm8* o = ShowFor(799);
  const profiles::ProfileFields before = forms_.Form1->Profile;
  o->suiButton1Click(o);
  EXPECT_TRUE(o->Visible());
  EXPECT_EQ(forms_.Form1->Profile, before);
  EXPECT_NE(forms_.Form7->NextorCancel, "1");
}

// The keyboard: Enter in the chooser's row list goes on to the options dialog and Enter there
// accepts; Escape cancels the options dialog back to the chooser, and the chooser itself.
TEST_F(OptionsDialog, EnterGoesOnAndEscapeCancels) {
  forms_ = Start();
  app::TForm7* c = forms_.Form7;
  app::TForm8* o = forms_.Form8;
  forms_.Form1->AFileName = Dir().Path("clip.mkv");
  const auto press = [](pl::WORD vk) {
    pl::testkit::KeyPress(vk);
    pl::ProcessMessages();
  };
  bool optionsShown = false, backInChooser = false, chooserClosed = false;
  WhenModal([&] {
    pl::ProcessMessages();
    ASSERT_EQ(pl::GetFocus(), c->suiListView4->Handle());
    WhenModal([&] {  // the options dialog, opened by Enter: Escape closes it
      pl::ProcessMessages();
      optionsShown = o->Visible();
      press(pl::VK_ESCAPE);
      if (o->Visible()) o->suiButton2Click(o);
    });
    press(pl::VK_RETURN);
    backInChooser = c->Visible() && !o->Visible() && c->NextorCancel == "2";
    press(pl::VK_ESCAPE);  // closes the chooser
    chooserClosed = c->ModalResult() != pl::mrNone;
    if (!chooserClosed) c->suiButton2Click(c);
  });
  c->ShowModal();
  EXPECT_TRUE(optionsShown) << "Enter in the row list did not open the options dialog";
  EXPECT_TRUE(backInChooser) << "Escape did not take the options dialog away";
  EXPECT_EQ(c->NextorCancel, "2");
  EXPECT_TRUE(chooserClosed) << "Escape did not close the chooser";

  // Enter in the options dialog hands the choices over and closes both.
  AddThroughChooser([&](app::TForm8* dialog) {
    press(pl::VK_RETURN);
    if (dialog->Visible()) dialog->suiButton2Click(dialog);
  });
  EXPECT_EQ(c->NextorCancel, "1") << "Enter did not accept the options";
}

}  // namespace
}  // namespace apptest

// The main window's preview, snapshots and media information end to end: a queue row (added
// here as the queue adds it) selected, previewed paused, snapshots in the settings' type and
// folder, and the information dialog of the selected row.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>

#include "app/mediainfo/MediaInfoForm.h"
#include "app/tests/AppTestKit.h"
#include "media/tests/TestMedia.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/core/Streams.h"
#include "platform/gfx/Graphics.h"
#include "platform/testkit/Testkit.h"
#include "platform/testkit/TestWait.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinLabels.h"
#include "skin/dialogs/bsSkinOpenDialog.h"

namespace apptest {
namespace {

using media::testmedia::TTestMedia;

class PreviewWindowTest : public AppTest {
 protected:
  // The forms first: the window's logger must be the process's only one, so the libraries (and
  // their log) come after it.
  app::TProgramForms StartWithLibraries() {
    app::TProgramForms f = Start();
    media::testmedia::LoadTestLibraries();
    return f;
  }
  // A queue row for Source, as the add commands make it (the source path in column 1).
  static void AddRow(app::TForm1* F, const pl::String& Source) {
    pl::TListItem* item = F->ReportListView1->Items()->Add();
    item->SetCaption(std::to_string(F->ReportListView1->Items()->Count()));
    item->SubItems()->Add(Source);
  }
  static bool PumpUntil(const std::function<bool()>& Done, int LimitMs = pl::testkit::kWaitMs) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(LimitMs);
    while (!Done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      pl::ProcessMessages();
      pl::Sleep(2);
    }
    return true;
  }
  static bool Logged(app::TForm1* F, const pl::String& Prefix) {
    pl::TStrings* lines = F->mmoLog->Lines();
    for (int i = 0; i < lines->Count(); ++i)
      if (lines->Strings(i).rfind(Prefix, 0) == 0) return true;
    return false;
  }
  pl::String Picture() { return pl::TIniFile(IniFile()).ReadString("SnapShot", "Picture", "Error"); }
};

TEST_F(PreviewWindowTest, SelectedRowPreviewsAndSnapshotsFollowTheSettings) {
  app::TProgramForms f = StartWithLibraries();
  app::TForm1* w = f.Form1;
  pl::TIniFile(IniFile()).WriteString("SnapShot", "Dir", Dir().Path("shots"));
  pl::TIniFile(IniFile()).WriteString("SnapShot", "Picture", "Png");
  const pl::String source = media::testmedia::WriteTestMedia(Dir().Path(), TTestMedia::AviMpeg4Mp3);

  // No file in the preview: the snapshot corrects the settings but writes nothing.
  w->bsSkinButton22Click(nullptr);
  EXPECT_EQ(Picture(), "BMP");
  EXPECT_TRUE(w->BMP1->Checked());
  EXPECT_FALSE(pl::FileExists(Dir().Path("shots/bars_1.bmp")));

  AddRow(w, source);
  w->ToolButton12->SetEnabled(false);
  w->ReportListView1->Items()->Item(0)->SetSelected(true);
  EXPECT_EQ(w->T_Movie_PLayer_FileName, source);
  EXPECT_TRUE(w->ToolButton12->Enabled()) << "a selection while idle enables the remove command";
  EXPECT_TRUE(w->suiButton6->Visible());
  EXPECT_FALSE(w->suiButton7->Visible());
  // The open runs in the background; the file-open event tells when it is done.
  ASSERT_TRUE(PumpUntil([&] { return Logged(w, "duration: ") && w->FFPlayer->CurrentFrame()->Width() == 160; }))
      << w->FFPlayer->LastErrMsg();
  EXPECT_EQ(w->FFPlayer->FileName(), source);
  EXPECT_TRUE(w->FFPlayer->Paused()) << "opened paused";
  EXPECT_TRUE(Logged(w, "duration: 1.0"));
  EXPECT_EQ(w->bsSkinSlider1->MaxValue(), 254);

  w->bsSkinButton22Click(nullptr);
  const pl::String bmp = Dir().Path("shots/bars_1.bmp");
  ASSERT_TRUE(pl::FileExists(bmp));
  w->PNG1->Click();
  EXPECT_EQ(Picture(), "PNG");
  w->bsSkinButton22Click(nullptr);
  w->bsSkinButton22Click(nullptr);
  for (const char* name : {"bars_1.png", "bars_2.png"}) {
    pl::TPicture back;
    back.LoadFromFile(Dir().Path(std::string("shots/") + name));
    EXPECT_EQ(back.Width(), 160) << name;
    EXPECT_EQ(back.Height(), 120) << name;
  }

  // A click that leaves no row selected stops the preview.
  w->ReportListView1->Items()->Item(0)->SetSelected(false);
  w->ReportListView1Click(nullptr);
  EXPECT_EQ(w->FFPlayer->CurrentFrame()->Width(), 0);
}

// The status line tells why a source cannot be previewed, and stops telling it once a source
// previews again; a hover text written since stays.
TEST_F(PreviewWindowTest, PreviewFailureLeavesTheStatusLineWhenASourceOpens) {
  app::TProgramForms f = StartWithLibraries();
  app::TForm1* w = f.Form1;
  const pl::String good = media::testmedia::WriteTestMedia(Dir().Path(), TTestMedia::AviMpeg4Mp3);
  const pl::String broken = Dir().Path("broken.avi");
  {
    pl::TFileStream out(broken, pl::fmCreate);
    const std::string junk(4096, '\x5a');
    out.Write(junk.data(), static_cast<std::int64_t>(junk.size()));
  }
  AddRow(w, broken);
  AddRow(w, good);
  // The row's open ends in the background: the line tells its outcome once it is known.
  const auto select = [&](int ARow, const pl::String& AExpected) {
    w->ReportListView1->Items()->Item(ARow)->SetSelected(true);
    return PumpUntil([&] { return w->bsSkinStatusPanel1->Caption() == AExpected; });
  };
  EXPECT_TRUE(select(0, "无法预览该文件！"));
  EXPECT_TRUE(select(1, ""));
  EXPECT_TRUE(select(0, "无法预览该文件！"));
  w->ToolButton1->OnMouseMove(w->ToolButton1, {}, 1, 1);
  w->ReportListView1->Items()->Item(1)->SetSelected(true);
  ASSERT_TRUE(PumpUntil([&] { return w->FFPlayer->CurrentFrame()->Width() > 0; })) << "the good row opened";
  EXPECT_EQ(w->bsSkinStatusPanel1->Caption(), "添加要转换的视频音频文件");
}

TEST_F(PreviewWindowTest, InformationOfTheSelectedRow) {
  app::TProgramForms f = StartWithLibraries();
  app::TForm1* w = f.Form1;
  ASSERT_NE(f.Form9, nullptr);
  EXPECT_EQ(w->Form9, f.Form9);
  EXPECT_EQ(f.Form9->bsSkinForm1->SkinData(), w->bsSkinData1);
  ASSERT_TRUE(w->FFmpegQueue1->LoadAVLib(pl::ExePath() + "LibAV")) << w->FFmpegQueue1->LastErrMsg();
  const pl::String tone = media::testmedia::WriteTestMedia(Dir().Path(), TTestMedia::Mp3);

  w->suiButton12Click(nullptr);  // no rows: nothing
  AddRow(w, tone);
  w->suiButton12Click(nullptr);  // no row selected: nothing
  EXPECT_TRUE(w->MediaInfo.T_FileName.empty());

  w->T_Down_UP_Move = true;  // a row move selects without opening the preview
  w->ReportListView1->Items()->Item(0)->SetSelected(true);
  w->T_Down_UP_Move = false;
  pl::String shown[app::miLabelCount];
  WhenModal([&] {
    for (int i = 0; i < app::miLabelCount; ++i)
      shown[i] = f.Form9->ValueLabel(static_cast<app::TMediaInfoLabel>(i))->Caption();
    f.Form9->suiButton1->ButtonClick();
  });
  w->suiButton12Click(nullptr);
  EXPECT_EQ(w->MediaInfo.T_FileName, tone);
  EXPECT_EQ(shown[app::miFileName], "tone.mp3" + pl::String(22, ' '));
  EXPECT_EQ(shown[app::miVideoInfo], "无");
  EXPECT_EQ(shown[app::miResolution], "-1*-1");
  EXPECT_EQ(shown[app::miFrameRate], "1.00");
  EXPECT_EQ(shown[app::miVideoBitRate], "0  kbps");
  EXPECT_EQ(shown[app::miChannels], "立体声  ");
  EXPECT_EQ(shown[app::miAudioInfo].rfind("Audio: mp3", 0), 0u) << shown[app::miAudioInfo];
  EXPECT_FALSE(f.Form9->Visible());
  EXPECT_TRUE(w->FFPlayer->FileName().empty()) << "the row move opened no preview";

  // A source the probe cannot read: the skinned box says so instead of a form of defaults.
  const pl::String broken = Dir().Path("broken.avi");
  {
    pl::TFileStream out(broken, pl::fmCreate);
    const std::string junk(4096, '\x5a');
    out.Write(junk.data(), static_cast<std::int64_t>(junk.size()));
  }
  AddRow(w, broken);
  w->T_Down_UP_Move = true;
  w->ReportListView1->Items()->Item(1)->SetSelected(true);
  w->T_Down_UP_Move = false;
  pl::String told = "(none)";
  bool formShown = false;
  WhenModal([&] {
    if (skin::TbsMessageForm* box = ShownMessage()) {
      told = box->Message->Caption() + "|" + box->Caption();
      box->SetModalResult(pl::mrOk);
    } else {
      formShown = f.Form9->Visible();
      f.Form9->suiButton1->ButtonClick();
    }
  });
  w->suiButton12Click(nullptr);
  EXPECT_EQ(told, "无法读取文件“broken.avi”的视频和音频信息：该文件已损坏或不是支持的视频/音频格式！|提示");
  EXPECT_FALSE(formShown);

  // A source that is gone: nothing.
  w->T_Down_UP_Move = true;
  w->ReportListView1->Items()->Item(0)->SetSelected(true);
  w->T_Down_UP_Move = false;
  pl::DeleteFile(tone);
  w->MediaInfo = {};
  w->suiButton12Click(nullptr);
  EXPECT_TRUE(w->MediaInfo.T_FileName.empty());
}

// "设置快照目录" through the window: the system here answers "Windows 7", so a folder under
// "Documents and Settings" is refused with the skinned box; a cancel changes nothing.
TEST_F(PreviewWindowTest, SnapshotFolderChoice) {
  app::TProgramForms f = Start();
  app::TForm1* w = f.Form1;
  ASSERT_EQ(w->GetSystemStr(), "Windows 7");
  const std::string refused = Dir().Path("Documents and Settings/me");
  pl::ForceDirectories(refused);
  pl::String answer;
  bool ok = true;
  w->PickSnapshotFolder = [&](pl::String& AFolder) {
    AFolder = answer;
    return ok;
  };
  const auto dir = [&] { return pl::TIniFile(IniFile()).ReadString("SnapShot", "Dir", "Error"); };
  answer = Dir().Path();
  w->MenuItem2->Click();
  EXPECT_EQ(dir(), Dir().Path());

  answer = refused;
  pl::String message;
  WhenModal([&] {
    skin::TbsMessageForm* box = ShownMessage();
    ASSERT_NE(box, nullptr);
    message = box->Message->Caption() + "|" + box->Caption();
    box->SetModalResult(pl::mrOk);
  });
  w->MenuItem2->Click();
  EXPECT_EQ(message, pl::String(app::kSnapshotFolderRefused) + "|提示");
  EXPECT_EQ(dir(), Dir().Path());

  ok = false;
  answer = Home().Path();
  w->MenuItem2->Click();
  EXPECT_EQ(dir(), Dir().Path());
}

// Run by hand to look at a playing preview and the information dialog ("-preview", "-info"):
//   xvfb-run -a -s '-screen 0 1280x1024x24' env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/app.png
//     tolvane_app_tests --gtest_also_run_disabled_tests --gtest_filter='PreviewWindowTest.DISABLED_*'
// ("-preview-dark" and "-info-dark": the same in the dark skin, muted)
TEST_F(PreviewWindowTest, DISABLED_GrabPlayingPreviewAndInformation) {
  if (!std::getenv("TOLVANE_GRAB_PNG")) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  app::TProgramForms f = StartWithLibraries();
  app::TForm1* w = f.Form1;
  w->Show();
  media::testmedia::TTestMediaParams params;
  params.Seconds = 8;
  params.Width = 320;
  params.Height = 240;
  const pl::String source =
      media::testmedia::WriteTestMedia(Dir().Path(), TTestMedia::Mp4H264Aac, params, "彩条 海边.mp4");
  // Added as the user adds one file: the open dialog and the chooser answered here (MP4, code 800).
  w->SourceDialogs.PickFile = [source](pl::String& AFile) {
    AFile = source;
    return true;
  };
  w->SourceDialogs.ChooseProfile = [w, f] {
    w->VideoSelectType = 800;
    f.Form7->NextorCancel = "2";
    f.Form8->Show();
    f.Form8->suiButton1Click(nullptr);  // "确定"
    return f.Form7->NextorCancel == "1";
  };
  w->N11111->Click();  // "添加一个文件"
  ASSERT_TRUE(PumpUntil([&] {
    pl::CheckSynchronize(5);
    return !w->Queue->Adding();
  }));
  ASSERT_EQ(w->ReportListView1->Items()->Count(), 1);
  // The new row is selected, so the preview opens it.
  EXPECT_EQ(w->FFPlayer->FileName(), source);
  ASSERT_TRUE(PumpUntil([&] { return w->FFPlayer->CurrentFrame()->Width() == 320; }));
  w->bsSkinButton13->ButtonClick();  // "播放"
  ASSERT_TRUE(PumpUntil([&] { return w->bsSkinSlider1->Value() >= 70; }));
  w->bsSkinButton14->ButtonClick();  // "暂停": the picture holds for the grab
  PumpUntil([] { return false; }, 300);
  SaveForm(w, "-preview");
  // The "设置" menu where the button would open it, with its type submenu.
  const pl::TPoint at = w->bsSkinButton23->ClientToScreen({0, 30});
  w->Snapshots->PopupAt(at.X, at.Y);
  pl::ProcessMessages();
  skin::TbsSkinMenu* menu = w->bsSkinForm1->SkinMenu();
  ASSERT_NE(menu->DeepestWindow(), nullptr);
  SaveWindow(menu->DeepestWindow()->Handle(), "-menu-snapshot");
  menu->Hide();
  pl::ProcessMessages();
  WhenModal([&] {
    PumpUntil([] { return false; }, 300);
    SaveForm(f.Form9, "-info");
    f.Form9->suiButton1->ButtonClick();
  });
  w->suiButton12Click(nullptr);
  // The same in the dark skin, muted.
  w->bsSkinData1->SetSkinIndex(2);
  w->bsSkinButton16->ButtonClick();
  PumpUntil([] { return false; }, 300);
  SaveForm(w, "-preview-dark");
  WhenModal([&] {
    PumpUntil([] { return false; }, 300);
    SaveForm(f.Form9, "-info-dark");
    f.Form9->suiButton1->ButtonClick();
  });
  w->suiButton12Click(nullptr);
}


// The mute toggle's two buttons show their faces and pictures in the window in every skin: no
// part of the shown one is left unpainted (black), and its picture differs from the face.
TEST_F(PreviewWindowTest, MuteButtonsShowTheirPicturesInTheSkins) {
  app::TProgramForms f = Start();
  app::TForm1* m = f.Form1;
  m->Show();
  pl::ProcessMessages();
  const auto check = [&](skin::TbsSkinButton* b, const std::string& what) {
    pl::ProcessMessages();
    std::unique_ptr<pl::TBitmap> shown = pl::testkit::GrabShown(m->Handle());
    ASSERT_TRUE(shown) << what;
    pl::RECT frame{};
    pl::GetWindowRect(m->Handle(), &frame);
    const pl::TPoint at = b->ClientToScreen({0, 0});
    const int x0 = at.X - frame.Left, y0 = at.Y - frame.Top;
    const pl::TColor face = shown->Canvas()->Pixels(x0 + 3, y0 + b->Height() / 2);
    int black = 0, ink = 0;
    for (int y = 0; y < b->Height(); ++y)
      for (int x = 0; x < b->Width(); ++x) {
        const pl::TColor p = shown->Canvas()->Pixels(x0 + x, y0 + y);
        black += p == 0;
        ink += std::abs(static_cast<int>((p >> 16) & 0xFF) - static_cast<int>((face >> 16) & 0xFF)) > 60;
      }
    EXPECT_LT(black, b->Width() * b->Height() / 10) << what;
    EXPECT_GT(ink, 20) << what;
  };
  for (int skin : {0, 2}) {
    m->bsSkinData1->SetSkinIndex(skin);
    check(m->bsSkinButton16, "mute, skin " + std::to_string(skin));
    // Also after a modal dialog over the window.
    WhenModal([&] {
      if (skin::TbsOpenDlgForm* d = m->OpenDialog1->DialogForm()) d->SetModalResult(pl::mrCancel);
    });
    m->N11111Click(nullptr);
    check(m->bsSkinButton16, "mute after a dialog, skin " + std::to_string(skin));
    m->Preview->bsSkinButton16Click();
    check(m->bsSkinButton20, "unmute, skin " + std::to_string(skin));
    m->Preview->bsSkinButton20Click();
  }
}

}  // namespace
}  // namespace apptest

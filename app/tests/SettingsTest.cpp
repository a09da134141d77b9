#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/settings/Settings.h"
#include "app/tests/AppTestKit.h"
#include "platform/core/Files.h"

namespace apptest {
namespace {

TEST_F(AppTest, FirstStartWritesTheDefaultsInOrder) {
  app::TProgramForms f = Start();
  const std::string out = Home().Path() + "/Tolvane视频输出";
  EXPECT_EQ(IniText(), "[OutPath]\r\nOutPath=" + out + "\r\n[SnapShot]\r\nPicture=BMP\r\n[Skin]\r\nSetSkin=0\r\n");
  EXPECT_TRUE(pl::DirectoryExists(out));
  EXPECT_EQ(f.Form1->suiEdit1->Text(), out);
  EXPECT_EQ(f.Form1->FileOutPutPath, out);
  EXPECT_EQ(f.Form1->bsSkinData1->SkinIndex(), 0);
  EXPECT_TRUE(f.Form1->BMP1->Checked());
  EXPECT_EQ(f.Form1->suiComboBox1->ItemIndex(), 2);
  EXPECT_EQ(f.Form1->suiComboBox1->Text(), "打开转换输出文件夹");
  EXPECT_EQ(f.Form1->suiComboBox4->Text(), "自动生成相应的新文件名");
  EXPECT_EQ(f.Form1->suiComboBox2->ItemIndex(), 3);
  EXPECT_EQ(f.Form1->suiComboBox3->ItemIndex(), 0);
  EXPECT_EQ(pl::Application->Title(), app::kAppTitle);
  EXPECT_EQ(pl::Application->HelpFile(), "help.chm");
}

// Settings files written by hand, and what the next start makes of them.
TEST_F(AppTest, StartReadsAndRepairsHandWrittenValues) {
  const std::string nested = Dir().Path("a/b/out");
  struct Case {
    std::string ini;
    int skin;                // the skin index after the start
    const char* ticked;      // the snapshot type ticked
    std::string after;       // the file afterwards
  };
  const Case cases[] = {
      // A skin beyond the six stays unused; the file keeps it.
      {"[OutPath]\r\nOutPath=" + nested + "\r\n[SnapShot]\r\nPicture=PNG\r\n[Skin]\r\nSetSkin=9\r\n", 0, "PNG文件",
       "[OutPath]\r\nOutPath=" + nested + "\r\n[SnapShot]\r\nPicture=PNG\r\n[Skin]\r\nSetSkin=9\r\n"},
      // The type is compared exactly: "jpg" is none of the four and becomes "BMP".
      {"[OutPath]\r\nOutPath=" + nested + "\r\n[SnapShot]\r\nPicture=jpg\r\n[Skin]\r\nSetSkin=2\r\n", 2, "BMP文件",
       "[OutPath]\r\nOutPath=" + nested + "\r\n[SnapShot]\r\nPicture=BMP\r\n[Skin]\r\nSetSkin=2\r\n"},
      // A skin index that is no number and "Error" count as missing and are rewritten "0".
      {"[OutPath]\r\nOutPath=" + nested + "\r\n[SnapShot]\r\nPicture=Error\r\n[Skin]\r\nSetSkin= 1x\r\n", 0, "BMP文件",
       "[OutPath]\r\nOutPath=" + nested + "\r\n[SnapShot]\r\nPicture=BMP\r\n[Skin]\r\nSetSkin=0\r\n"},
      {"[OutPath]\r\nOutPath=" + nested + "\r\n[SnapShot]\r\nPicture=GIF\r\n[Skin]\r\nSetSkin=\r\n", 0, "GIF文件",
       "[OutPath]\r\nOutPath=" + nested + "\r\n[SnapShot]\r\nPicture=GIF\r\n[Skin]\r\nSetSkin=0\r\n"},
      // A folder written on another system is no absolute path here: the default replaces it.
      {"[OutPath]\r\nOutPath=C:\\Tolvane视频输出\r\n[SnapShot]\r\nPicture=BMP\r\n[Skin]\r\nSetSkin=1\r\n", 1, "BMP文件",
       "[OutPath]\r\nOutPath=" + Home().Path() + "/Tolvane视频输出\r\n[SnapShot]\r\nPicture=BMP\r\n[Skin]\r\nSetSkin=1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    Stop();
    std::filesystem::remove_all(Dir().Path("a"));
    WriteIni(c.ini);
    app::TProgramForms f = Start();
    EXPECT_EQ(IniText(), c.after);
    const std::string out = c.after.substr(c.after.find('=') + 1, c.after.find("\r\n[SnapShot]") - c.after.find('=') - 1);
    EXPECT_TRUE(pl::DirectoryExists(out));  // made with its parents
    EXPECT_EQ(f.Form1->suiEdit1->Text(), out);
    EXPECT_EQ(f.Form1->bsSkinData1->SkinIndex(), c.skin);
    for (pl::TMenuItem* item : {f.Form1->BMP1, f.Form1->JPEG1, f.Form1->GIF1, f.Form1->PNG1})
      EXPECT_EQ(item->Checked(), item->Caption() == c.ticked) << item->Caption();
  }
}

// Without a "Dir" key a snapshot goes to the default folder under the home folder (not to the
// output folder), which it makes and writes back beside the type.
TEST_F(AppTest, SnapshotWithoutAFolderKeyUsesTheDefaultFolder) {
  const std::string out = Dir().Path("out");
  WriteIni("[OutPath]\r\nOutPath=" + out + "\r\n[SnapShot]\r\nPicture=PNG\r\n[Skin]\r\nSetSkin=0\r\n");
  app::TProgramForms f = Start();
  const std::string snapshots = Home().Path() + "/Tolvane视频输出/快照";
  EXPECT_FALSE(pl::DirectoryExists(snapshots));
  f.Form1->bsSkinButton22Click(nullptr);  // "快照" with no file open: the settings only
  EXPECT_TRUE(pl::DirectoryExists(snapshots));
  EXPECT_EQ(IniText(), "[OutPath]\r\nOutPath=" + out + "\r\n[SnapShot]\r\nPicture=PNG\r\nDir=" + snapshots +
                           "\r\n[Skin]\r\nSetSkin=0\r\n");
}

// A stored folder the program can neither make nor write into: the default is used and written,
// and the log says so (a path too long to read is shown cut).
TEST_F(AppTest, UnusableStoredOutputFolderFallsBackToTheDefault) {
  const std::string out = Home().Path() + "/Tolvane视频输出";
  const std::string longPath = "/" + std::string(1 << 20, 'x');
  const struct {
    const char* name;
    std::string folder;
    std::string logged;
  } cases[] = {
      {"a file", "/etc/passwd", "/etc/passwd"},
      {"under /proc", "/proc/tolvane-out", "/proc/tolvane-out"},
      // Folders that exist and that access() calls writable for root, where no file can be made.
      {"/proc", "/proc", "/proc"},
      {"/sys/kernel", "/sys/kernel", "/sys/kernel"},
      {"1 MB long", longPath, longPath.substr(0, 200) + "... (1048577 bytes)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Stop();
    WriteIni("[OutPath]\r\nOutPath=" + c.folder + "\r\n[SnapShot]\r\nPicture=BMP\r\n[Skin]\r\nSetSkin=0\r\n");
    app::TProgramForms f = Start();
    EXPECT_EQ(f.Form1->FileOutPutPath, out);
    EXPECT_EQ(f.Form1->suiEdit1->Text(), out);
    EXPECT_TRUE(pl::DirectoryExists(out));
    EXPECT_EQ(IniText(), "[OutPath]\r\nOutPath=" + out + "\r\n[SnapShot]\r\nPicture=BMP\r\n[Skin]\r\nSetSkin=0\r\n");
    const std::string log = f.Form1->mmoLog->Lines()->Text();
    EXPECT_NE(log.find("Cannot create the output folder " + c.logged + " named in " + IniFile() +
                       "; the default " + out + " is used."),
              std::string::npos)
        << log.substr(0, 2000);
    EXPECT_LT(log.size(), 100000u) << "the whole path went into the log";
  }
}

TEST_F(AppTest, CorruptSettingsFileIsReplacedByDefaults) {
  WriteIni(std::string("[Skin]\r\nSetSkin=3\0\xff\xfe garbage", 24));
  app::TProgramForms f = Start();
  EXPECT_EQ(f.Form1->bsSkinData1->SkinIndex(), 0);
  EXPECT_NE(IniText().find("SetSkin=0"), std::string::npos);
  EXPECT_TRUE(pl::FileExists(IniFile() + ".bad"));
  EXPECT_NE(f.Form1->mmoLog->Lines()->Text().find("is not a text file"), std::string::npos);
  EXPECT_TRUE(f.Form1->PendingSettingsError.empty());
}

TEST_F(AppTest, UnwritableSettingsFileIsReportedAndStartGoesOn) {
  app::TProgramForms f = StartWith(Dir().Path("missing/system.ini"));
  const std::string expected = "Unable to write to " + Dir().Path("missing/system.ini");
  EXPECT_EQ(f.Form1->PendingSettingsError, expected);
  // Every step of the creation still ran.
  EXPECT_EQ(f.Form1->suiEdit1->Text(), Home().Path() + "/Tolvane视频输出");
  EXPECT_EQ(f.Form1->suiComboBox1->ItemIndex(), 2);
  EXPECT_TRUE(f.Form1->BMP1->Checked());
  f.Form1->Show();
  pl::ProcessMessages();
  ASSERT_EQ(Boxes().calls.size(), 1u);
  EXPECT_EQ(Boxes().calls[0].Text, expected);
}

TEST(SettingsFile, LivesBesideTheProgramOrInTheConfigFolder) {
  pl::testkit::TempDir exe("tolvane-exe-"), config("tolvane-cfg-");
  EXPECT_EQ(app::SettingsFileName(exe.Path() + "/", config.Path("tolvane/")), exe.Path("system.ini"));
  // A program folder that cannot take the file: the user's configuration folder, made on demand.
  EXPECT_EQ(app::SettingsFileName(exe.Path("gone/"), config.Path("tolvane/")), config.Path("tolvane/system.ini"));
  EXPECT_TRUE(pl::DirectoryExists(config.Path("tolvane")));
}

// The dialog shown by "皮肤", with Row picked and confirmed (or cancelled).
void ChooseSkin(app::TForm1* Main, int Row, bool Confirm, std::vector<pl::String>* Names = nullptr) {
  AppTest::WhenModal([=] {
    skin::TbsSelectSkinDialog* d = Main->bsSelectSkinDialog1;
    skin::TbsSelectSkinDlgForm* f = d->DlgFrm();
    ASSERT_NE(f, nullptr);
    if (Names)
      for (int i = 0; i < f->SkinsListBox->Items()->Count(); ++i) Names->push_back(f->SkinsListBox->Items()->Strings(i));
    f->SkinsListBox->SetItemIndex(Row);
    f->SLBOnChange(f->SkinsListBox);
    (Confirm ? f->OpenButton : f->CancelButton)->ButtonClick();
  });
  Main->ToolButton11Click(Main->ToolButton11);
}

TEST_F(AppTest, SkinChoiceIsStoredAndAppliedAtTheNextStart) {
  app::TProgramForms f = Start();
  std::vector<pl::String> names;
  ChooseSkin(f.Form1, 2, true, &names);
  EXPECT_EQ(names, (std::vector<pl::String>{"默认经典", "蓝色风格", "黑色风格", "绿色风格", "粉色风格", "灰色透明"}));
  EXPECT_EQ(f.Form1->bsSkinData1->SkinIndex(), 2);
  EXPECT_NE(IniText().find("SetSkin=2\r\n"), std::string::npos);
  // Every form draws with the one skin data object that changed.
  for (skin::TbsSkinForm* sf : {f.Form1->bsSkinForm1, f.Form4->bsSkinForm1, f.Form7->bsSkinForm1, f.Form8->bsSkinForm1})
    EXPECT_EQ(sf->SkinData(), f.Form1->bsSkinData1);
  const pl::String black = f.Form1->bsSkinData1->SkinName;
  // A cancel keeps the skin and writes the index again.
  WriteIni("[Skin]\r\nSetSkin=5\r\n");
  ChooseSkin(f.Form1, 4, false);
  EXPECT_EQ(f.Form1->bsSkinData1->SkinIndex(), 2);
  EXPECT_EQ(IniText(), "[Skin]\r\nSetSkin=2\r\n");
  f = Restart();
  EXPECT_EQ(f.Form1->bsSkinData1->SkinIndex(), 2);
  EXPECT_EQ(f.Form1->bsSkinData1->SkinName, black);
}

}  // namespace
}  // namespace apptest

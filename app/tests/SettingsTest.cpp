#include <gtest/gtest.h>

#include <filesystem>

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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    Stop();
    std::filesystem::remove_all(Dir().Path("a"));
    WriteIni(c.ini);
    app::TProgramForms f = Start();
    EXPECT_EQ(IniText(), c.after);
    EXPECT_TRUE(pl::DirectoryExists(nested));  // made with its parents
    EXPECT_EQ(f.Form1->suiEdit1->Text(), nested);
    EXPECT_EQ(f.Form1->bsSkinData1->SkinIndex(), c.skin);
    for (pl::TMenuItem* item : {f.Form1->BMP1, f.Form1->JPEG1, f.Form1->GIF1, f.Form1->PNG1})
      EXPECT_EQ(item->Checked(), item->Caption() == c.ticked) << item->Caption();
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

TEST_F(AppTest, SkinChoiceIsStoredAndAppliedAtTheNextStart) {
  app::TProgramForms f = Start();
  f.Form1->bsSkinData1->SetSkinIndex(2);  // the chooser's confirmed choice
  f.Form1->Button4Click(nullptr);
  EXPECT_NE(IniText().find("SetSkin=2\r\n"), std::string::npos);
  f = Restart();
  EXPECT_EQ(f.Form1->bsSkinData1->SkinIndex(), 2);
  EXPECT_EQ(f.Form1->bsSkinData1->SkinList()->Skins()->Items(2)->FName, "黑色风格");
}

}  // namespace
}  // namespace apptest

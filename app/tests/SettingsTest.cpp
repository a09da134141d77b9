#include <gtest/gtest.h>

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

}  // namespace
}  // namespace apptest

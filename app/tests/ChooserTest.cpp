// The format chooser: categories, rows, the profile code and the warning without a row.
#include <gtest/gtest.h>

#include "app/tests/AppTestKit.h"
#include "platform/testkit/GrabKit.h"
#include "profiles/ProfileTable.h"

namespace apptest {
namespace {

TEST_F(AppTest, ChooserStartsOnTheFirstAppleRow) {
  app::TProgramForms f = Start();
  app::TForm7* c = f.Form7;
  EXPECT_EQ(f.Form1->VideoSelectType, 800);
  EXPECT_EQ(c->Number_NEW_3GP, 7);
  EXPECT_EQ(c->suiListView4->Items()->Count(), 5);
  EXPECT_EQ(c->suiListView4->Items()->Item(0)->Caption(), "Apple TV H264视频(320X240)(*.mp4)");
  EXPECT_EQ(c->Label4->Caption(), "Apple视频--类别中共计：");
  EXPECT_EQ(c->Label7->Caption(), "5");
  skin::TbsButtonBarItems* bar = c->bsSkinButtonsBar1->Sections()->Items(0)->Items();
  ASSERT_EQ(bar->Count(), 14);
  EXPECT_EQ(bar->Items(0)->Text(), "Apple视频");
  EXPECT_EQ(bar->Items(6)->Text(), "FlV视频");
  EXPECT_EQ(bar->Items(13)->Text(), "经典音频");
  c->FormActivate(c);
  EXPECT_EQ(c->Label2->Caption(), "14");
}

// The row list shows in two skins as it and its scroll bar paint themselves, from its top edge on
// (no hidden window over it, nothing left unpainted).
TEST_F(AppTest, TheRowListShowsAsItPaints) {
  app::TProgramForms f = Start();
  for (int skin : {0, 2}) {
    f.Form1->bsSkinData1->SetSkinIndex(skin);
    f.Form7->Show();
    EXPECT_EQ(pl::testkit::ShownOtherwise(f.Form7, f.Form7->bsSkinPanel1, 24), 0) << "skin " << skin;
    f.Form7->Hide();
  }
}

TEST_F(AppTest, ChoosingACategoryAndARowSetsTheCode) {
  app::TProgramForms f = Start();
  app::TForm7* c = f.Form7;
  struct Case {
    int bar;
    int firstCode;
    int rows;
    const char* first;
    const char* count;
  };
  const Case cases[] = {
      {13, 200, 13, "MP3 - MPEG Layer-3音频格式(*.mp3)", "经典音频--类别中共计："},
      {6, 1200, 4, "FLV在线网络视频(*.flv)", "Flash视频--类别中共计："},
      {10, 100, 15, "AVI - 音频视频交错格式(*.avi)", "电脑视频--类别中共计："},
      {5, 2700, 4, "高清AVI H.264编码视频格式(*.avi)", "H.264视频--类别中共计："},
  };
  // Each bar item has its caption from the bar's table and shows the category beside it.
  skin::TbsButtonBarItems* bar = c->bsSkinButtonsBar1->Sections()->Items(0)->Items();
  const auto table = profiles::ChooserBar();
  ASSERT_EQ(static_cast<std::size_t>(bar->Count()), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(bar->Items(static_cast<int>(i))->Text(), table[i].caption);
    c->bsSkinButtonsBar1->SetItemIndex(0, static_cast<int>(i));
    EXPECT_EQ(c->Number_NEW_3GP, table[i].category) << i;
  }
  for (const Case& k : cases) {
    SCOPED_TRACE(k.first);
    c->bsSkinButtonsBar1->SetItemIndex(0, k.bar);  // clicks the bar item
    EXPECT_EQ(f.Form1->VideoSelectType, k.firstCode);
    ASSERT_EQ(c->suiListView4->Items()->Count(), k.rows);
    EXPECT_EQ(c->suiListView4->Items()->Item(0)->Caption(), k.first);
    EXPECT_EQ(c->Label4->Caption(), k.count);
    EXPECT_EQ(c->Label7->Caption(), std::to_string(k.rows));
    c->suiListView4->SetItemIndex(k.rows - 1);
    EXPECT_EQ(f.Form1->VideoSelectType, k.firstCode + k.rows - 1);
    EXPECT_NE(profiles::FindProfile(f.Form1->VideoSelectType), nullptr);
  }
}

// The arrow keys go on from the highlighted row at once: the first press after a category was
// shown (or after the warning) moves to the next row, it is not spent on finding the row.
TEST_F(AppTest, ArrowKeysMoveOnFromTheHighlightedRow) {
  app::TProgramForms f = Start();
  app::TForm7* c = f.Form7;
  const auto press = [&](pl::WPARAM key) {
    pl::SendMessage(c->suiListView4->Handle(), pl::WM_KEYDOWN, key, 0);
    pl::SendMessage(c->suiListView4->Handle(), pl::WM_KEYUP, key, 0);
  };
  press(pl::VK_RIGHT);
  EXPECT_EQ(f.Form1->VideoSelectType, 801);
  c->bsSkinButtonsBar1->SetItemIndex(0, 13);  // "经典音频"
  press(pl::VK_RIGHT);
  EXPECT_EQ(f.Form1->VideoSelectType, 201);
  press(pl::VK_DOWN);
  EXPECT_EQ(f.Form1->VideoSelectType, 206);
}

TEST_F(AppTest, NextWithoutARowWarnsAndSelectsTheFirstRow) {
  app::TProgramForms f = Start();
  app::TForm7* c = f.Form7;
  c->bsSkinButtonsBar1->SetItemIndex(0, 13);
  c->suiListView4->SetItemIndex(-1);
  EXPECT_EQ(f.Form1->VideoSelectType, 199);  // the code follows the selection, also none
  pl::String text, caption;
  WhenModal([&] {
    skin::TbsMessageForm* m = ShownMessage();
    ASSERT_NE(m, nullptr);
    text = m->Message->Caption();
    caption = m->Caption();
    m->SetModalResult(pl::mrOk);
  });
  c->suiButton1Click(c);
  EXPECT_EQ(text, "请选择一个要转换的类型，然后点击”下一步“按钮！");
  EXPECT_EQ(caption, "提示");
  EXPECT_EQ(f.Form1->VideoSelectType, 200);
  EXPECT_FALSE(f.Form8->Visible());  // no options dialog for a code without a profile
}

}  // namespace
}  // namespace apptest

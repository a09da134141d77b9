#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinButtonsBar.h"
#include "skin/controls/tests/TestSkin.h"

using namespace pl;
using namespace skin;

namespace {

class SkinButtonsBar : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(100, 100, 400, 600);
    form->Show();
    ProcessMessages();
    bar = TComponent::Create<TbsSkinButtonsBar>(form);
    bar->SetItemHeight(80);
    bar->SetAlign(alNone);
    // A 25-pixel header and the 1-pixel frame leave a 321-pixel item column.
    bar->SetBounds(0, 0, 145, 348);
    TbsButtonBarSection* s = bar->Sections()->Add();
    s->SetText("视频类别");
    for (int i = 0; i < 14; ++i) {
      TbsButtonBarItem* it = s->Items()->Add();
      it->SetText("项目" + std::to_string(i));
      it->OnClick = [this, i](TObject*) { clicked.push_back(i); };
    }
    bar->SetParent(form);
    bar->HandleNeeded();
    ProcessMessages();
  }
  TForm* form = nullptr;
  TbsSkinButtonsBar* bar = nullptr;
  std::vector<int> clicked;
};

TEST_F(SkinButtonsBar, VisibleCountArrowsAndTheFirstItemAfterScrolling) {
  ASSERT_EQ(bar->SectionButtons().size(), 1u);
  ASSERT_EQ(bar->SectionItems().size(), 14u);
  ASSERT_EQ(bar->ItemsPanel()->Height(), 321);
  EXPECT_EQ(bar->VisibleCount(), 4);
  EXPECT_EQ(bar->TopIndex(), 0);
  EXPECT_EQ(bar->UpButton(), nullptr);
  ASSERT_NE(bar->DownButton(), nullptr);
  for (int i = 0; i < 3; ++i) bar->ScrollDown();
  EXPECT_EQ(bar->TopIndex(), 3);
  EXPECT_EQ(bar->SectionItems()[3]->Top(), 0) << "the fourth item comes first";
  EXPECT_EQ(bar->SectionItems()[3]->Parent(), bar->ItemsPanel());
  EXPECT_EQ(bar->SectionItems()[0]->Parent(), nullptr);
  EXPECT_NE(bar->UpButton(), nullptr);
  EXPECT_NE(bar->DownButton(), nullptr);
  for (int i = 0; i < 20; ++i) bar->ScrollDown();
  EXPECT_EQ(bar->TopIndex(), 10) << "never past the last page";
  EXPECT_EQ(bar->DownButton(), nullptr);
  // All items fit: back to the top, both arrows gone.
  bar->SetHeight(14 * 80 + 27);
  EXPECT_EQ(bar->TopIndex(), 0);
  EXPECT_EQ(bar->UpButton(), nullptr);
  EXPECT_EQ(bar->DownButton(), nullptr);
  ProcessMessages();
}

TEST_F(SkinButtonsBar, ArrowClicksScrollAndTheLastOneFreesItselfSafely) {
  bar->ScrollDown();
  ASSERT_NE(bar->UpButton(), nullptr);
  bar->UpButton()->ButtonClick();  // reaches the top: the arrow goes away during its own click
  EXPECT_EQ(bar->TopIndex(), 0);
  EXPECT_EQ(bar->UpButton(), nullptr);
  ProcessMessages();
}

TEST_F(SkinButtonsBar, SectionIndexChecksItsRangeAndClosing) {
  bar->Sections()->Add()->SetText("音频");
  bar->Sections()->Add()->SetText("图片");
  ASSERT_EQ(bar->SectionButtons().size(), 3u);
  int changes = 0;
  bar->OnChange = [&](TObject*) { ++changes; };
  bar->SetSectionIndex(5);
  EXPECT_EQ(bar->SectionIndex(), 0);
  EXPECT_EQ(changes, 0);
  bar->SetSectionIndex(-1);
  EXPECT_EQ(bar->SectionIndex(), -1);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(bar->SectionItems().empty());
  for (TbsSectionButton* b : bar->SectionButtons()) EXPECT_EQ(b->Align(), alTop);
  bar->SetSectionIndex(1);
  EXPECT_EQ(bar->SectionButtons().size(), 3u);
  int bottoms = 0;
  for (TbsSectionButton* b : bar->SectionButtons()) bottoms += b->Align() == alBottom;
  EXPECT_EQ(bottoms, 1);
  // Deleting every section frees every header.
  while (bar->Sections()->Count() > 0) bar->Sections()->Delete(0);
  EXPECT_TRUE(bar->SectionButtons().empty());
  EXPECT_TRUE(bar->SectionItems().empty());
}

TEST_F(SkinButtonsBar, SelectedItemStaysDownAndSurvivesASkinChange) {
  bar->SetShowSelectedItem(true);
  bar->UpdateItems();
  bar->SetItemIndex(0, 2);
  EXPECT_EQ(clicked, (std::vector<int>{2}));
  EXPECT_EQ(bar->GetItemIndex(), 2);
  EXPECT_TRUE(bar->SectionItems()[2]->Down());
  bar->SetItemIndex(0, 1);
  EXPECT_TRUE(bar->SectionItems()[1]->Down());
  EXPECT_FALSE(bar->SectionItems()[2]->Down());
  bar->SetSkinData(testskin::MakeSkin(form));
  bar->ChangeSkinData();
  EXPECT_EQ(bar->GetItemIndex(), 1);
  EXPECT_TRUE(bar->SectionItems()[1]->Down());
}

// Four items show at a time. Whether the item down before and the item selected next are
// shown or scrolled out of view, exactly the selected one ends down, also once shown.
TEST_F(SkinButtonsBar, SelectingAnyItemLeavesOnlyThatOneDown) {
  const struct {
    int first, scrollsBetween, second;
    bool byMouse;
  } cases[] = {
      {1, 0, 2, false},    // both shown
      {1, 0, 9, false},    // the next one out of view (the format chooser's case)
      {9, 0, 1, false},    // the one down before out of view
      {12, 0, 9, false},   // both out of view
      {12, 10, 9, false},  // both out of view after scrolling to the end
      {1, 6, 7, true},     // a click on a shown item while the one down before is out of view
  };
  bar->SetShowSelectedItem(true);
  for (const auto& c : cases) {
    SCOPED_TRACE("first " + std::to_string(c.first) + ", second " + std::to_string(c.second));
    bar->UpdateItems();  // every item up, the first page shown
    bar->SetItemIndex(0, c.first);
    for (int i = 0; i < c.scrollsBetween; ++i) bar->ScrollDown();
    TbsSectionItem* next = bar->SectionItems()[c.second];
    if (c.byMouse) {
      ASSERT_EQ(next->Parent(), bar->ItemsPanel());
      const TPoint p = next->ClientToScreen({next->Width() / 2, next->Height() / 2});
      testkit::MouseMove({p.X, p.Y});
      testkit::Click({p.X, p.Y});
      ProcessMessages();
    } else {
      bar->SetItemIndex(0, c.second);
    }
    EXPECT_EQ(bar->GetItemIndex(), c.second);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(bar->SectionItems()[i]->Down(), i == c.second) << "item " << i;
    // Scrolled through every page: only the selected item shows down.
    while (bar->TopIndex() > 0) bar->ScrollUp();
    for (int page = 0; page < 3; ++page) {
      for (TbsSectionItem* b : bar->SectionItems())
        if (b->Parent()) { EXPECT_EQ(b->Down(), b == next) << "shown item " << b->FItemIndex; }
      for (int i = 0; i < 4; ++i) bar->ScrollDown();
    }
  }
  EXPECT_EQ(clicked.back(), 7);
}

TEST_F(SkinButtonsBar, AddItemCopiesAndFreesTheHandedItem) {
  auto* item = new TbsButtonBarItem(nullptr);
  item->SetText("经典音频");
  item->SetImageIndex(13);
  bar->AddItem(0, item);  // the bar frees it
  TbsButtonBarItems* items = bar->Sections()->Items(0)->Items();
  ASSERT_EQ(items->Count(), 15);
  EXPECT_EQ(items->Items(14)->Text(), "经典音频");
  EXPECT_EQ(items->Items(14)->ImageIndex(), 13);
  EXPECT_EQ(bar->SectionItems().size(), 15u);
  bar->DeleteItem(0, 0);
  EXPECT_EQ(bar->SectionItems().size(), 14u);
  bar->AddItem(7, nullptr);  // no such section: nothing
  EXPECT_EQ(items->Count(), 14);
}

}  // namespace

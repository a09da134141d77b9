// TListView over the list view stand-in: items and columns before and after the window, events of
// a selection move, owner draw, sorting with a comparer that contradicts itself, hit tests.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Format.h"
#include "platform/stdctrls/ComCtrls.h"
#include "platform/stdctrls/tests/StdTest.h"
#include "platform/testkit/Testkit.h"

using namespace pl;
using namespace stdtest;

namespace {

class ListViewControlTest : public StdControlTest {
 protected:
  TListView* Make(int rows) {
    form = ShownForm();
    TListView* lv = Child<TListView>(form, form, TRect{0, 0, 280, 180});
    lv->SetViewStyle(vsReport);
    for (const char* c : {"名称", "大小", "状态"}) lv->Columns()->Add()->SetCaption(c);
    for (int i = 0; i < rows; ++i) {
      TListItem* it = lv->Items()->Add();
      it->SetCaption("row " + std::to_string(i));
      it->SubItems()->Add(std::to_string(i * 10));
    }
    return lv;
  }
  static String WindowText(TCustomListView* lv, int row, int sub) {
    LVITEM it;
    it.iSubItem = sub;
    SendMessage(lv->Handle(), LVM_GETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&it));
    return it.pszText;
  }
  TForm* form = nullptr;
};

TEST_F(ListViewControlTest, ItemsMadeBeforeTheWindowReachItWithTheirStates) {
  form = ShownForm();
  TListView* lv = TComponent::Create<TListView>(form);
  lv->SetViewStyle(vsReport);
  lv->SetCheckboxes(true);
  lv->Columns()->Add()->SetWidth(70);
  lv->Columns()->Add();
  TListItem* a = lv->Items()->Add();
  a->SetCaption("a");
  a->SubItems()->Add("a1");
  TListItem* b = lv->Items()->Add();
  b->SetCaption("b");
  b->SetChecked(true);
  b->SetSelected(true);
  EXPECT_FALSE(lv->HandleAllocated());
  lv->SetParent(form);
  lv->HandleNeeded();
  EXPECT_EQ(SendMessage(lv->Handle(), LVM_GETITEMCOUNT), 2);
  EXPECT_EQ(WindowText(lv, 0, 1), "a1");
  EXPECT_EQ(SendMessage(lv->Handle(), LVM_GETCOLUMNWIDTH, 0), 70);
  EXPECT_TRUE(b->Checked());
  EXPECT_FALSE(a->Checked());
  EXPECT_EQ(lv->Selected(), b);
  // Later changes go straight through; a shorter sub-item list blanks the rest in the window.
  a->SubItems()->SetStrings(0, "changed");
  EXPECT_EQ(WindowText(lv, 0, 1), "changed");
  a->SubItems()->Clear();
  EXPECT_EQ(WindowText(lv, 0, 1), "");
  lv->Items()->Delete(0);
  EXPECT_EQ(b->Index(), 0);
  EXPECT_EQ(SendMessage(lv->Handle(), LVM_GETITEMCOUNT), 1);
}

TEST_F(ListViewControlTest, SelectionMoveReportsTheLosingRowFirst) {
  TListView* lv = Make(3);
  std::vector<std::pair<int, bool>> seen;
  lv->OnSelectItem = [&](TObject*, TListItem* it, bool sel) { seen.push_back({it->Index(), sel}); };
  lv->Items()->Item(0)->SetSelected(true);
  lv->Items()->Item(2)->SetSelected(true);
  std::vector<std::pair<int, bool>> want{{0, true}, {0, false}, {2, true}};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(lv->ItemIndex(), 2);
  // OnChanging can refuse.
  lv->OnChanging = [](TObject*, TListItem*, TItemChange, bool& allow) { allow = false; };
  lv->Items()->Item(1)->SetSelected(true);
  EXPECT_EQ(lv->ItemIndex(), 2);
}

TEST_F(ListViewControlTest, OwnerDrawRunsDrawItemPerVisibleRowAndClickEvents) {
  TListView* lv = Make(4);
  lv->SetOwnerDraw(true);
  std::vector<int> drawn;
  lv->OnDrawItem = [&](TCustomListView* s, TListItem* it, TRect r, TOwnerDrawState) {
    drawn.push_back(it->Index());
    s->Canvas()->Brush()->SetColor(clRed);
    s->Canvas()->FillRect(r);
  };
  lv->Items()->Item(1)->SetSelected(true);
  lv->Invalidate();
  UpdateWindow(lv->Handle());
  EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3}));
  TRect r = lv->Items()->Item(2)->DisplayRect(drBounds);
  EXPECT_EQ(lv->GetItemAt(r.Left + 5, r.Top + 2), lv->Items()->Item(2));
  EXPECT_TRUE(lv->GetHitTestInfoAt(r.Left + 5, r.Top + 2).Contains(htOnItem));
  EXPECT_EQ(lv->GetItemAt(5, r.Top + 200), nullptr);
  int clicks = 0, columnClicked = -1;
  lv->OnClick = [&](TObject*) { ++clicks; };
  lv->OnColumnClick = [&](TObject*, TListColumn* c) { columnClicked = c->Index(); };
  POINT p{r.Left + 5, r.Top + 2};
  ClientToScreen(lv->Handle(), &p);
  testkit::Click(p);
  ProcessMessages();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(lv->ItemIndex(), 2);
  RECT hr{};
  SendMessage(lv->HeaderHandle(), HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&hr));
  POINT hp{hr.Left + 5, hr.Top + 3};
  ClientToScreen(lv->HeaderHandle(), &hp);
  testkit::Click(hp);
  ProcessMessages();
  EXPECT_EQ(columnClicked, 1);
}

TEST_F(ListViewControlTest, SortsSafelyWithAnyComparerAndKeepsItemsInWindowOrder) {
  TListView* lv = Make(0);
  for (int v : {30, 10, 20}) {
    TListItem* it = lv->Items()->Add();
    it->SetCaption(std::to_string(v));
    it->SetData(reinterpret_cast<void*>(static_cast<intptr_t>(v)));
  }
  lv->CustomSort([](TListItem* a, TListItem* b, LPARAM) { return StrToInt(a->Caption()) - StrToInt(b->Caption()); }, 0);
  EXPECT_EQ(lv->Items()->Item(0)->Caption(), "10");
  EXPECT_EQ(lv->Items()->Item(2)->Caption(), "30");
  EXPECT_EQ(WindowText(lv, 0, 0), "10");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(reinterpret_cast<intptr_t>(lv->Items()->Item(i)->Data()), StrToInt(lv->Items()->Item(i)->Caption()));
  // Every pair "greater": some order, all items kept.
  for (int i = 0; i < 500; ++i) lv->Items()->Add()->SetCaption(std::to_string(i));
  EXPECT_TRUE(lv->CustomSort([](TListItem*, TListItem*, LPARAM) { return 1; }, 0));
  EXPECT_EQ(lv->Items()->Count(), 503);
  EXPECT_EQ(SendMessage(lv->Handle(), LVM_GETITEMCOUNT), 503);
  lv->AlphaSort();
  EXPECT_EQ(lv->Items()->Item(0)->Caption(), "0");
}

TEST_F(ListViewControlTest, ColumnOrderAndWidthsSurviveAWindowRecreation) {
  TListView* lv = Make(1);
  lv->Columns()->Items(1)->SetWidth(90);
  lv->SetColumnOrder({2, 0, 1});
  EXPECT_EQ(lv->ColumnOrder(), (std::vector<int>{2, 0, 1}));
  lv->Items()->Item(0)->SetSelected(true);
  lv->SetParent(nullptr);  // the window goes
  lv->SetParent(form);
  lv->HandleNeeded();
  EXPECT_EQ(lv->ColumnOrder(), (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(lv->Columns()->Items(1)->Width(), 90);
  EXPECT_TRUE(lv->Items()->Item(0)->Selected());
}

}  // namespace

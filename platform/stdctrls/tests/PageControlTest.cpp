// TPageControl and TTabSheet over "SysTabControl32": tabs follow the pages, the active page fills
// the display rectangle, user selection with the OnChanging veto, hidden and destroyed pages.
#include <gtest/gtest.h>

#include <vector>

#include "platform/stdctrls/TabControl.h"
#include "platform/stdctrls/tests/StdTest.h"

using namespace pl;
using namespace stdtest;

namespace {

class PageControlTest : public StdControlTest {
 protected:
  template <class T = TPageControl>
  T* Make(int pages) {
    form = ShownForm();
    auto* pc = Child<T>(form, form, TRect{10, 10, 290, 190});
    for (int i = 0; i < pages; ++i) AddPage(pc, "页面" + std::to_string(i + 1));
    ProcessMessages();
    return pc;
  }
  TTabSheet* AddPage(TPageControl* pc, const String& caption) {
    auto* s = TComponent::Create<TTabSheet>(form);
    s->SetPageControl(pc);
    s->SetCaption(caption);
    return s;
  }
  static std::vector<String> TabTexts(TPageControl* pc) {
    std::vector<String> texts;
    const int n = static_cast<int>(SendMessage(pc->Handle(), TCM_GETITEMCOUNT));
    for (int i = 0; i < n; ++i) {
      TCITEM it;
      it.mask = TCIF_TEXT;
      SendMessage(pc->Handle(), TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
      texts.push_back(it.pszText);
    }
    return texts;
  }
  static void ClickTab(TPageControl* pc, int tab) {
    TRect r = pc->TabRect(tab);
    SendMessage(pc->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    SendMessage(pc->Handle(), WM_LBUTTONUP, 0, MAKELPARAM((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
  }
  static TRect BoundsOf(TControl* c) { return Bounds(c->Left(), c->Top(), c->Width(), c->Height()); }

  TForm* form = nullptr;
};

TEST_F(PageControlTest, PagesMakeTabsAndTheActivePageFillsTheDisplayRect) {
  TPageControl* pc = Make(3);
  EXPECT_EQ(TabTexts(pc), (std::vector<String>{"页面1", "页面2", "页面3"}));
  ASSERT_EQ(pc->ActivePage(), pc->Pages(0));
  EXPECT_EQ(pc->TabIndex(), 0);
  EXPECT_TRUE(pc->Pages(0)->Visible());
  EXPECT_FALSE(pc->Pages(1)->Visible());
  EXPECT_EQ(BoundsOf(pc->Pages(0)), pc->DisplayRect());
  EXPECT_GT(pc->DisplayRect().Top, 10);  // below the strip

  // Bottom tabs: the display rectangle moves and the page follows it.
  pc->SetTabPosition(tpBottom);
  EXPECT_EQ(BoundsOf(pc->Pages(0)), pc->DisplayRect());
  EXPECT_LT(pc->DisplayRect().Top, 10);
  EXPECT_LT(pc->DisplayRect().Bottom, pc->ClientHeight() - 15);

  // A caption change reaches its tab; moving a page reorders the tabs.
  pc->Pages(1)->SetCaption("设置");
  pc->Pages(2)->SetPageIndex(0);
  EXPECT_EQ(TabTexts(pc), (std::vector<String>{"页面3", "页面1", "设置"}));
  EXPECT_EQ(pc->ActivePage()->Caption(), "页面1");
  EXPECT_EQ(pc->TabIndex(), 1);
}

TEST_F(PageControlTest, UserSelectionRunsChangingAndChangeProgramSelectionRunsNeither) {
  TPageControl* pc = Make(3);
  std::vector<String> events;
  bool allow = true;
  pc->OnChanging = [&](TObject*, bool& a) {
    events.push_back("changing " + pc->ActivePage()->Caption());
    a = allow;
  };
  pc->OnChange = [&](TObject*) { events.push_back("change " + pc->ActivePage()->Caption()); };

  ClickTab(pc, 2);
  EXPECT_EQ(events, (std::vector<String>{"changing 页面1", "change 页面3"}));
  EXPECT_EQ(pc->ActivePage(), pc->Pages(2));
  EXPECT_TRUE(pc->Pages(2)->Visible());
  EXPECT_FALSE(pc->Pages(0)->Visible());

  events.clear();
  allow = false;
  ClickTab(pc, 1);
  EXPECT_EQ(events, (std::vector<String>{"changing 页面3"}));
  EXPECT_EQ(pc->ActivePage(), pc->Pages(2));
  EXPECT_EQ(pc->TabIndex(), 2);

  events.clear();
  pc->SetActivePageIndex(0);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(pc->TabIndex(), 0);
  EXPECT_EQ(BoundsOf(pc->Pages(0)), pc->DisplayRect());

  allow = true;
  pc->SelectNextPage(false);  // wraps to the last page
  EXPECT_EQ(pc->ActivePage(), pc->Pages(2));
  EXPECT_EQ(events.back(), "change 页面3");
}

TEST_F(PageControlTest, HiddenAndDestroyedPagesHandOverTheirTab) {
  TPageControl* pc = Make(4);
  TTabSheet* second = pc->Pages(1);
  pc->SetActivePage(second);
  second->SetTabVisible(false);
  EXPECT_EQ(TabTexts(pc), (std::vector<String>{"页面1", "页面3", "页面4"}));
  EXPECT_EQ(second->TabIndex(), -1);
  EXPECT_EQ(pc->Pages(2)->TabIndex(), 1);
  EXPECT_EQ(pc->ActivePage(), pc->Pages(2));  // the tab now at its place
  EXPECT_FALSE(second->Visible());
  EXPECT_EQ(pc->FindNextPage(pc->Pages(0), true, true), pc->Pages(2));
  EXPECT_EQ(pc->FindNextPage(pc->Pages(0), true, false), second);

  // The last tab's page going away hands over to the tab before it.
  pc->SetActivePage(pc->Pages(3));
  delete pc->Pages(3);
  EXPECT_EQ(pc->PageCount(), 3);
  EXPECT_EQ(pc->ActivePage(), pc->Pages(2));
  EXPECT_EQ(TabTexts(pc), (std::vector<String>{"页面1", "页面3"}));

  second->SetTabVisible(true);
  EXPECT_EQ(TabTexts(pc), (std::vector<String>{"页面1", "页面2", "页面3"}));
  EXPECT_EQ(pc->ActivePage(), pc->Pages(2));
  EXPECT_EQ(pc->TabIndex(), 2);

  // Hiding every tab leaves no active page; the page control then takes its pages with it.
  for (int i = 0; i < pc->PageCount(); ++i) pc->Pages(i)->SetTabVisible(false);
  EXPECT_EQ(pc->ActivePage(), nullptr);
  EXPECT_EQ(pc->TabIndex(), -1);
  const int components = form->ComponentCount();
  delete pc;
  EXPECT_EQ(form->ComponentCount(), components - 4);
}

// A page control whose WndProc corrects TCM_ADJUSTRECT after the native answer: the pages follow.
class TInsetPageControl : public TPageControl {
 public:
  using TPageControl::TPageControl;

 protected:
  void WndProc(TMessage& Message) override {
    TPageControl::WndProc(Message);
    if (Message.Msg == TCM_ADJUSTRECT && !Message.WParam) {
      auto* r = reinterpret_cast<RECT*>(Message.LParam);
      r->Left = 1;
      r->Right = ClientWidth() - 1;
    }
  }
};

TEST_F(PageControlTest, ADerivedAdjustRectPlacesThePages) {
  auto* pc = Make<TInsetPageControl>(2);
  EXPECT_EQ(pc->Pages(0)->Left(), 1);
  EXPECT_EQ(pc->Pages(0)->Width(), pc->ClientWidth() - 2);
}

TEST_F(PageControlTest, ImagesReserveRoomAndTabWidthFixesTheTabs) {
  TPageControl* pc = Make(2);
  const int plain = pc->TabRect(0).Width();
  auto* images = TComponent::Create<TImageList>(form);
  images->SetWidth(20);
  pc->SetImages(images);
  EXPECT_GE(pc->TabRect(0).Width(), plain + 20);
  pc->SetTabWidth(90);
  pc->SetTabHeight(24);
  EXPECT_EQ(pc->TabRect(0).Width(), 90);
  EXPECT_EQ(pc->TabRect(1).Height(), 24);
  delete images;  // the page control lets go of it
  EXPECT_EQ(pc->Images(), nullptr);
  EXPECT_EQ(SendMessage(pc->Handle(), TCM_GETIMAGELIST), 0);
}

}  // namespace

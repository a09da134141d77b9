#include <gtest/gtest.h>

#include <memory>

#include "platform/controls/Forms.h"
#include "platform/gfx/ImageList.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "skin/controls/bsSkinPageControl.h"
#include "skin/controls/bsSkinUpDown.h"
#include "skin/controls/tests/TestTabSkin.h"

using namespace pl;
using namespace skin;

namespace {

LPARAM At(int x, int y) { return static_cast<LPARAM>(MAKELPARAM(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y))); }

class SkinPageControl : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(10, 10, 500, 320);
    form->SetColor(testskin::kBackground);
    form->Show();
    sd = testskin::MakeSkin(form);
    testskin::AddTabElement(sd);
  }
  TbsSkinPageControl* Make(int pages, TTabPosition pos = tpTop, bool skinned = true) {
    auto* pc = TComponent::Create<TbsSkinPageControl>(form);
    pc->SetBounds(10, 10, 400, 240);
    pc->SetParent(form);
    pc->SetTabPosition(pos);
    for (int i = 0; i < pages; ++i) {
      auto* s = TComponent::Create<TbsSkinTabSheet>(form);
      s->SetCaption(String("页") + String(std::to_string(i)));
      s->SetPageControl(pc);
    }
    if (skinned) pc->SetSkinData(sd);
    pc->SetActivePageIndex(0);
    ProcessMessages();
    return pc;
  }
  TForm* form = nullptr;
  TbsSkinData* sd = nullptr;
};

// Tabs sit at the strip's edge, the frame abuts the strip and the pages fill the frame less the
// skin's border, on every side.
TEST_F(SkinPageControl, TabsFrameAndPagesForEachPosition) {
  struct Case {
    TTabPosition pos;
    TRect display;  // expected display rectangle for a 400 × 240 control, 22-pixel tabs
  } cases[] = {
      {tpTop, {3, 25, 397, 237}},
      {tpBottom, {3, 3, 397, 215}},
      {tpLeft, {25, 3, 397, 237}},
      {tpRight, {3, 3, 375, 237}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.pos));
    TbsSkinPageControl* pc = Make(3, c.pos);
    ASSERT_EQ(pc->SkinIndex(), sd->GetControlIndex("tab"));
    const TRect r = pc->TabItemRect(0);
    switch (c.pos) {
      case tpTop: EXPECT_EQ(r.Top, 0); EXPECT_EQ(r.Left, 0); EXPECT_EQ(r.Height(), 22); break;
      case tpBottom: EXPECT_EQ(r.Bottom, 240); EXPECT_EQ(r.Left, 0); break;
      case tpLeft: EXPECT_EQ(r.Left, 0); EXPECT_EQ(r.Width(), 22); break;
      case tpRight: EXPECT_EQ(r.Right, 400); break;
    }
    EXPECT_EQ(pc->DisplayRect(), c.display);
    TTabSheet* page = pc->ActivePage();
    EXPECT_EQ(page->BoundsRect(), c.display);
    // The hit test answers on the drawn tab.
    const TRect t1 = pc->TabItemRect(1);
    EXPECT_EQ(pc->IndexOfTabAt(t1.Left + t1.Width() / 2, t1.Top + t1.Height() / 2), 1);
    delete pc;
  }
}

TEST_F(SkinPageControl, TabsOffsetMovesTheDrawnTabsAndTheirClicks) {
  TbsSkinPageControl* pc = Make(3);
  const TRect before = pc->TabItemRect(1);
  pc->SetTabsOffset(30);
  EXPECT_TRUE(pc->TabsBGTransparent());
  const TRect after = pc->TabItemRect(1);
  EXPECT_EQ(after.Left, before.Left + 30);
  pc->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(after.Left + 3, after.Top + 5));
  pc->Perform(WM_LBUTTONUP, 0, At(after.Left + 3, after.Top + 5));
  EXPECT_EQ(pc->ActivePageIndex(), 1);
}

TEST_F(SkinPageControl, PropertyGuards) {
  TbsSkinPageControl* pc = Make(2);
  pc->SetTabsInCenter(true);
  EXPECT_FALSE(pc->TabsInCenter());  // TabWidth 0
  pc->SetTabMargin(-2);
  EXPECT_EQ(pc->TabMargin(), -1);
  pc->SetTabMargin(4);
  EXPECT_EQ(pc->TabMargin(), 4);
  EXPECT_EQ(pc->TabSpacing(), 1);
  // HideTabs twice keeps the first saved height; ShowTabs brings the strip back.
  const int displayTop = pc->DisplayRect().Top;
  pc->HideTabs();
  pc->HideTabs();
  EXPECT_LT(pc->DisplayRect().Top, displayTop);
  pc->ShowTabs();
  EXPECT_EQ(pc->TabHeight(), 0);
  EXPECT_EQ(pc->DisplayRect().Top, displayTop);
  // Without visible tabs HideTabs does nothing.
  TbsSkinPageControl* none = Make(1);
  none->Pages(0)->SetTabVisible(false);
  none->HideTabs();
  none->ShowTabs();
  EXPECT_EQ(none->TabHeight(), 0);
}

// Showing close buttons widens every content-sized tab by the close size; a click on the close
// button of the selected tab closes it, unless OnClose refuses.
TEST_F(SkinPageControl, CloseButtonsMakeRoomAndClose) {
  TbsSkinPageControl* pc = Make(3, tpTop, false);
  const int w = pc->TabItemRect(0).Width();
  pc->SetShowCloseButtons(true);
  EXPECT_EQ(pc->TabItemRect(0).Width(), w + 14);
  pc->Repaint();
  ProcessMessages();
  auto* page = dynamic_cast<TbsSkinTabSheet*>(pc->Pages(0));
  const TRect item = pc->TabItemRect(0);
  ASSERT_FALSE(skin::IsNullRect(page->ButtonRect));
  EXPECT_GE(page->ButtonRect.Left, 0);
  EXPECT_LE(page->ButtonRect.Right, item.Width());
  const int x = item.Left + page->ButtonRect.Left + 4, y = item.Top + page->ButtonRect.Top + 4;

  bool refuse = true;
  int asked = 0, after = 0;
  pc->OnClose = [&](TObject* Sender, bool& CanClose) {
    EXPECT_EQ(Sender, pc->ActivePage());
    ++asked;
    CanClose = !refuse;
  };
  pc->OnAfterClose = [&](TObject*) { ++after; };
  pc->Perform(WM_MOUSEMOVE, 0, At(x, y));
  EXPECT_TRUE(page->ButtonMouseIn);
  pc->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
  EXPECT_TRUE(page->ButtonMouseDown);
  pc->Perform(WM_LBUTTONUP, 0, At(x, y));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(page->TabVisible());

  // A release away from the button closes nothing.
  refuse = false;
  pc->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
  pc->Perform(WM_LBUTTONUP, 0, At(x + 200, y));
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(page->ButtonMouseDown);
  // Nor does a press that began away from the button and ends on it.
  pc->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(x + 200, y));
  pc->Perform(WM_MOUSEMOVE, 0, At(x, y));
  pc->Perform(WM_LBUTTONUP, 0, At(x, y));
  EXPECT_EQ(asked, 1);

  pc->Perform(WM_MOUSEMOVE, 0, At(x, y));
  pc->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
  pc->Perform(WM_LBUTTONUP, 0, At(x, y));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(page->TabVisible());
  EXPECT_EQ(pc->TabCount(), 2);

  // FreeOnClose destroys the page.
  pc->FreeOnClose = true;
  pc->Repaint();
  ProcessMessages();
  auto* next = dynamic_cast<TbsSkinTabSheet*>(pc->ActivePage());
  ASSERT_NE(next, nullptr);
  const TRect i2 = pc->TabItemRect(next->TabIndex());
  const int x2 = i2.Left + next->ButtonRect.Left + 4, y2 = i2.Top + next->ButtonRect.Top + 4;
  pc->Perform(WM_MOUSEMOVE, 0, At(x2, y2));
  pc->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(x2, y2));
  pc->Perform(WM_LBUTTONUP, 0, At(x2, y2));
  EXPECT_EQ(pc->PageCount(), 2);
}

// The default look: the selected tab framed in 0xB76B3B and filled with 0xF3D4C1 without focus,
// a hot tab in 0xF3D4C1, other tabs clBtnFace.
TEST_F(SkinPageControl, DefaultLookColours) {
  TbsSkinPageControl* pc = Make(3, tpTop, false);
  pc->Perform(WM_MOUSEMOVE, 0, At(pc->TabItemRect(1).Left + 2, pc->TabItemRect(1).Top + 2));
  EXPECT_EQ(pc->ActiveTabIndex(), 1);
  pc->Repaint();
  ProcessMessages();
  const HWND h = pc->Handle();
  const TRect t0 = pc->TabItemRect(0), t1 = pc->TabItemRect(1), t2 = pc->TabItemRect(2);
  EXPECT_EQ(testkit::GrabPixel(h, t0.Left, t0.Top), testkit::PixelRgb(static_cast<TColor>(0x00B76B3B)));
  EXPECT_EQ(testkit::GrabPixel(h, t0.Left + 2, t0.Top + 2), testkit::PixelRgb(static_cast<TColor>(0x00F3D4C1)));
  EXPECT_EQ(testkit::GrabPixel(h, t1.Left + 1, t1.Top + 1), testkit::PixelRgb(static_cast<TColor>(0x00F3D4C1)));
  EXPECT_EQ(testkit::GrabPixel(h, t2.Left + 1, t2.Top + 1), testkit::PixelRgb(clBtnFace));
  pc->Perform(CM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(pc->ActiveTabIndex(), -1);
}

// The selected skinned tab reaches into the frame: its 2 extra rows are not painted over.
TEST_F(SkinPageControl, SelectedSkinTabReachesIntoTheFrame) {
  TbsSkinPageControl* pc = Make(3);
  pc->Repaint();
  ProcessMessages();
  const HWND h = pc->Handle();
  const TRect t0 = pc->TabItemRect(0), t1 = pc->TabItemRect(1);
  // Row 22 is the frame's top border under an inactive tab and the selected tab's body under it.
  EXPECT_EQ(testkit::GrabPixel(h, t1.Left + t1.Width() / 2, 22), testkit::PixelRgb(testskin::kTabBorder));
  EXPECT_EQ(testkit::GrabPixel(h, t0.Left + t0.Width() / 2, 22), testkit::PixelRgb(testskin::kClient));
}

TEST_F(SkinPageControl, SheetBackgroundWallpaperSkinAndStretchNotice) {
  TbsSkinPageControl* pc = Make(2, tpTop, false);
  auto* s = dynamic_cast<TbsSkinTabSheet*>(pc->ActivePage());
  s->Repaint();
  ProcessMessages();
  EXPECT_EQ(testkit::GrabPixel(s->Handle(), 20, 20), testkit::PixelRgb(clBtnFace));
  pc->SetSkinData(sd);
  s->Repaint();
  ProcessMessages();
  EXPECT_EQ(testkit::GrabPixel(s->Handle(), 20, 20), testkit::PixelRgb(testskin::kClient));
  TBitmap wall;
  wall.SetSize(8, 8);
  wall.Canvas()->Brush()->SetColor(clRed);
  wall.Canvas()->FillRect({0, 0, 8, 8});
  s->SetWallPaper(&wall);
  s->Repaint();
  ProcessMessages();
  EXPECT_EQ(testkit::GrabPixel(s->Handle(), 20, 20), 0xFF0000);
  TBitmap none;
  s->SetWallPaper(&none);
  s->Repaint();
  ProcessMessages();
  EXPECT_EQ(testkit::GrabPixel(s->Handle(), 20, 20), testkit::PixelRgb(testskin::kClient));

  // A windowed child hears of a resize only while the skin stretches.
  struct TProbe : TWinControl {
    using TWinControl::TWinControl;
    int Count = 0;
    void WndProc(TMessage& M) override {
      if (M.Msg == WM_BSCHECKPARENTBG) ++Count;
      TWinControl::WndProc(M);
    }
  };
  auto* probe = new TProbe(form);
  probe->SetBounds(4, 4, 20, 20);
  probe->SetParent(s);
  probe->HandleNeeded();
  pc->SetWidth(380);
  ProcessMessages();
  EXPECT_EQ(probe->Count, 0);
  auto* e = dynamic_cast<TbsDataSkinTabControl*>(sd->CtrlList[sd->GetControlIndex("tab")].get());
  e->StretchEffect = true;
  pc->SetWidth(360);
  ProcessMessages();
  EXPECT_EQ(probe->Count, 1);
}

// Tabs past the right end are counted as hidden; scrolling moves the first shown tab.
TEST_F(SkinPageControl, OverflowingTabsScroll) {
  TbsSkinPageControl* pc = Make(8);
  pc->SetWidth(200);
  ProcessMessages();
  int hidden = 0, scrolled = 0;
  pc->CountHiddenTabs(hidden, scrolled);
  EXPECT_GT(hidden, 0);
  EXPECT_EQ(scrolled, 0);
  // The skinned up-down sits at the strip's right end, default item height × 2 by 1.
  TbsSkinUpDown* u = pc->SkinUpDown();
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->BoundsRect(), TRect(160, 2, 200, 22));
  EXPECT_EQ(u->Max(), hidden);
  EXPECT_EQ(u->Position(), 0);
  // A click on its up arrow scrolls by one tab.
  const TRect up = u->Button(0).R;
  u->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(up.Left + 2, up.Top + 2));
  u->Perform(WM_LBUTTONUP, 0, At(up.Left + 2, up.Top + 2));
  pc->CountHiddenTabs(hidden, scrolled);
  EXPECT_EQ(scrolled, 1);
  EXPECT_EQ(pc->TabItemRect(1).Left, 0);
  pc->ScrollTabs(2);
  pc->CountHiddenTabs(hidden, scrolled);
  EXPECT_EQ(scrolled, 2);
  EXPECT_EQ(pc->TabItemRect(2).Left, 0);
  // Wide enough again: the scroller goes.
  pc->SetWidth(490);
  ProcessMessages();
  pc->ScrollTabs(0);
  pc->SetWidth(480);
  EXPECT_EQ(pc->SkinUpDown(), nullptr);
}

TEST(SkinTabDrawing, CentredGlyphAloneAndTurnedBitmaps) {
  TImageList images(nullptr, 16, 16);
  TBitmap glyph;
  glyph.SetSize(16, 16);
  glyph.Canvas()->Brush()->SetColor(clRed);
  glyph.Canvas()->FillRect({0, 0, 16, 16});
  images.Add(&glyph, nullptr);
  TBitmap b;
  b.SetSize(60, 20);
  b.Canvas()->Brush()->SetColor(clWhite);
  b.Canvas()->FillRect({0, 0, 60, 20});
  DrawCenteredImageAndText(b.Canvas(), 60, 20, "", &images, 0, true, 0);
  // x = 30 - (0 + 16 + 2) / 2 = 21, y = 10 - 8 = 2.
  EXPECT_EQ(b.Canvas()->Pixels(21, 2), clRed);
  EXPECT_EQ(b.Canvas()->Pixels(20, 2), clWhite);
  EXPECT_EQ(b.Canvas()->Pixels(36, 17), clRed);
  EXPECT_EQ(b.Canvas()->Pixels(37, 17), clWhite);

  // A marked top-left pixel: turned counter-clockwise it goes to the bottom-left, clockwise to
  // the top-right, flipped to the bottom-left of the same size.
  TBitmap t;
  t.SetSize(6, 3);
  t.Canvas()->Brush()->SetColor(clWhite);
  t.Canvas()->FillRect({0, 0, 6, 3});
  t.Canvas()->SetPixels(0, 0, clRed);
  TBitmap a;
  a.Assign(&t);
  Rotate90_1Bitmap(&a);
  EXPECT_EQ(a.Width(), 3);
  EXPECT_EQ(a.Height(), 6);
  EXPECT_EQ(a.Canvas()->Pixels(0, 5), clRed);
  a.Assign(&t);
  Rotate90_2Bitmap(&a);
  EXPECT_EQ(a.Canvas()->Pixels(2, 0), clRed);
  a.Assign(&t);
  FlipVertBitmap(&a);
  EXPECT_EQ(a.Width(), 6);
  EXPECT_EQ(a.Canvas()->Pixels(0, 2), clRed);
}

}  // namespace

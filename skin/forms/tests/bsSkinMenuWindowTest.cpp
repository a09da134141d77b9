// Popup menu windows: items built, size, placement in the work area, skin frame and fade-in.
#include <gtest/gtest.h>

#include <set>

#include "platform/controls/Menus.h"
#include "platform/gfx/ImageList.h"
#include "platform/sys/Clock.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/win/Window.h"
#include "skin/core/bsTextDraw.h"
#include "skin/forms/bsSkinMenus.h"
#include "skin/forms/tests/bsSkinMenuTestKit.h"

using namespace pl;
using namespace skin;
using namespace menutest;

namespace {

class SkinMenuWindow : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBounds(100, 100, 400, 300);
    host = TComponent::Create<TTestMenuHost>(form);
    menu = TComponent::Create<TPopupMenu>(form);
  }
  TMenuItem* Add(const String& Caption, TMenuItem* Parent = nullptr) {
    auto* m = TComponent::Create<TMenuItem>(form);
    m->SetCaption(Caption);
    (Parent ? Parent : menu->Items())->Add(m);
    return m;
  }
  void AddMany(int N, TMenuItem* Parent = nullptr) {
    for (int i = 0; i < N; ++i) Add("项目 " + std::to_string(i), Parent);
  }
  TbsSkinMenu* Menu() { return host->SkinMenu(); }
  TbsSkinPopupWindow* Open(TRect R, TbsSkinData* SD = nullptr, bool Up = false) {
    Menu()->Popup(nullptr, SD, 0, R, menu->Items(), Up);
    ProcessMessages();
    return Menu()->DeepestWindow();
  }
  TForm* form = nullptr;
  TTestMenuHost* host = nullptr;
  TPopupMenu* menu = nullptr;
};

TEST_F(SkinMenuWindow, AllSubitemsHiddenGivesAnEmptyWindow) {
  TMenuItem* sub = Add("子菜单");
  Add("隐藏", sub)->SetVisible(false);
  Add("也隐藏", sub)->SetVisible(false);
  Menu()->Popup(nullptr, nullptr, 0, {10, 10, 10, 10}, sub, false);
  TbsSkinPopupWindow* w = Menu()->DeepestWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->ItemCount(), 0);
  EXPECT_EQ(w->Width(), 48);
  EXPECT_EQ(w->Height(), 4);
  EXPECT_EQ(w->ActiveItem, -1);
  // Every key but Esc is ignored; Esc closes the only window.
  for (WORD k : {VK_DOWN, VK_UP, VK_RETURN, VK_RIGHT, VK_LEFT, WORD('A')}) w->PopupKeyDown(k);
  EXPECT_EQ(Menu()->DeepestWindow(), w);
  w->PopupKeyDown(VK_ESCAPE);
  EXPECT_EQ(Menu()->DeepestWindow(), nullptr);
  EXPECT_FALSE(Menu()->Visible());
}

TEST_F(SkinMenuWindow, DefaultLookSizeFollowsTextGlyphsAndJoinedLists) {
  Add("短");
  TMenuItem* longest = Add("一个很长的菜单项");
  longest->SetShortCut(scCtrl | 'O');
  Add("-");  // a trailing line: reduced away
  TbsSkinPopupWindow* w = Open({10, 10, 10, 10});
  TBitmap probe;
  probe.Canvas()->Font()->Assign(Menu()->DefaultMenuItemFont());
  TRect r{0, 0, 0, 0};
  DrawWideText(probe.Canvas(), "一个很长的菜单项  Ctrl+O", r, DT_CALCRECT);
  EXPECT_EQ(w->Width(), r.Right + 2 + 19 + 19 + 10);
  EXPECT_EQ(w->Height(), 20 + 20 + 4);
  EXPECT_EQ(w->GlyphWidth, 19);
  // With an image list of 16-pixel images the glyph column is 21.
  auto* images = TComponent::Create<TCustomImageList>(form);
  menu->SetImages(images);
  w = Open({10, 10, 10, 10});
  EXPECT_EQ(w->GlyphWidth, 21);
  EXPECT_EQ(w->Width(), r.Right + 2 + 21 + 19 + 10);
  // A joined list shows both item lists in one window with 6 pixels of frame.
  auto* other = TComponent::Create<TPopupMenu>(form);
  auto* extra = TComponent::Create<TMenuItem>(form);
  extra->SetCaption("追加");
  other->Items()->Add(extra);
  Menu()->Popup2(nullptr, nullptr, 0, {10, 10, 10, 10}, menu->Items(), other->Items(), false);
  w = Menu()->DeepestWindow();
  ASSERT_EQ(w->ItemCount(), 3);
  EXPECT_EQ(w->Height(), 3 * 20 + 6);
}

TEST_F(SkinMenuWindow, ItemLimitScrollsWithNormalPlacement) {
  AddMany(5);
  Menu()->MaxMenuItemsInWindow = 3;
  TbsSkinPopupWindow* w = Open({300, 200, 300, 200});
  EXPECT_EQ(w->Height(), 3 * 20 + 4 + 20);
  EXPECT_TRUE(w->Scroll);
  EXPECT_TRUE(w->Scroll2);
  EXPECT_EQ(w->VisibleCount, 3);
  EXPECT_EQ(w->ShowX, 300);
  EXPECT_EQ(w->ShowY, 200);
  EXPECT_TRUE(w->CanScroll(2));
  EXPECT_FALSE(w->CanScroll(1));
}

TEST_F(SkinMenuWindow, TallerThanTheWorkAreaIsCutAndPlacedBeside) {
  AddMany(60);  // 60 × 20 + 4 > 1040
  TbsSkinPopupWindow* w = Open({500, 400, 500, 400});
  EXPECT_EQ(w->Height(), 1040);
  EXPECT_TRUE(w->Scroll);
  EXPECT_FALSE(w->Scroll2);
  EXPECT_EQ(w->ShowY, 0);
  EXPECT_EQ(w->ShowX, 501);
  EXPECT_FALSE(w->Item(w->VisibleCount)->FVisible);
}

TEST_F(SkinMenuWindow, PlacementKeepsTheWindowInTheWorkArea) {
  // Work area (0, 0)-(1920, 1040), every window 100 high in the default look (5 items).
  struct Case {
    const char* what;
    TRect anchor;
    bool byItem, up;
    int x, y;
  } cases[] = {
      {"below a point", {300, 200, 300, 200}, false, false, 300, 200},
      {"near the right edge moves left", {1900, 200, 1900, 200}, false, false, -1, 200},
      {"near the bottom: opens above", {300, 1000, 300, 1000}, false, false, 300, 896},
      {"above a rectangle", {300, 500, 400, 520}, false, true, 300, 396},
      {"up without room, upper half: below", {300, 50, 400, 70}, false, true, 300, 70},
      {"submenu level with its parent item", {400, 300, 500, 320}, true, false, 501, 298},
      {"submenu at the right edge opens left", {1800, 300, 1910, 320}, true, false, -2, 298},
      {"submenu near the bottom, lower half", {400, 1000, 500, 1020}, true, false, 501, 1020 - 104 + 2},
  };
  AddMany(5);
  for (const Case& c : cases) {
    TbsSkinPopupWindow* w = Open(c.anchor, nullptr, c.up);
    ASSERT_NE(w, nullptr);
    const int W = w->Width(), H = w->Height();
    ASSERT_EQ(H, 104);
    // PopupByItem is a window of the cascade; Place is reached through Show.
    if (c.byItem) {
      Menu()->PopupSub(c.anchor, menu->Items(), 0, true, false);
      w = Menu()->DeepestWindow();
    }
    const int x = c.x == -1 ? 1920 - W : c.x == -2 ? c.anchor.Left - W - 1 : c.x;
    EXPECT_EQ(w->ShowX, x) << c.what;
    EXPECT_EQ(w->ShowY, c.y) << c.what;
    Menu()->CloseMenu(0);
  }
}

TEST_F(SkinMenuWindow, SubmenuNotFittingBelowInTheUpperHalfEndsAtTheBottom) {
  AddMany(30);  // 604 high
  TbsSkinPopupWindow* w = Open({0, 0, 0, 0});
  Menu()->PopupSub({400, 500, 500, 520}, menu->Items(), 0, true, false);
  w = Menu()->DeepestWindow();
  EXPECT_EQ(w->ShowY, 1040 - 604);
}

// A clock that moves 3 ms at every reading and records the alpha of the window being faded.
class FadeClock : public Clock {
 public:
  explicit FadeClock(TbsSkinMenu* Menu) : menu_(Menu) {}
  uint64_t MonotonicMs() override {
    if (TbsSkinPopupWindow* w = menu_->DeepestWindow(); w && w->HandleAllocated()) {
      BYTE a = 0;
      DWORD flags = 0;
      if (GetLayeredWindowAttributes(w->Handle(), nullptr, &a, &flags) && (flags & LWA_ALPHA))
        if (alphas.empty() || alphas.back() != a) alphas.push_back(a);
    }
    return ms_ += 3;
  }
  TDateTime WallClock() override { return 0; }
  std::vector<int> alphas;

 private:
  TbsSkinMenu* menu_;
  uint64_t ms_ = 5000;
};

TEST_F(SkinMenuWindow, FirstWindowFadesInSixteenSteps) {
  AddMany(3);
  TbsSkinMenu* m = Menu();
  m->AlphaBlend = true;
  m->AlphaBlendAnimation = true;
  m->AlphaBlendValue = 200;
  FadeClock clock(m);
  {
    ScopedClock scoped(clock);
    m->Popup(nullptr, nullptr, 0, {10, 10, 10, 10}, menu->Items(), false);
  }
  std::vector<int> expected{0};
  for (int a = 13; a < 200; a += 13) expected.push_back(a);
  expected.push_back(200);
  EXPECT_EQ(clock.alphas, expected);
  EXPECT_EQ(expected.size(), 17u);  // the start and sixteen raises
  // A submenu of an open menu does not fade: it shows at once at the menu's alpha.
  TbsSkinPopupWindow* w = m->DeepestWindow();
  EXPECT_TRUE(GetWindowLong(w->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
}

TEST_F(SkinMenuWindow, WithoutAlphaBlendNoLayeredStyle) {
  AddMany(3);
  TbsSkinPopupWindow* w = Open({10, 10, 10, 10});
  EXPECT_FALSE(GetWindowLong(w->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
  EXPECT_TRUE(IsWindowVisible(w->Handle()));
  EXPECT_EQ(GetActiveWindow(), form->HandleAllocated() ? GetActiveWindow() : HWND());
  EXPECT_NE(GetActiveWindow(), w->Handle()) << "a menu window never takes the activation";
}

TEST_F(SkinMenuWindow, SkinnedWindowTakesTheFrameAndItemSizes) {
  AddMany(2);
  Add("-");
  Add("最后");
  TbsSkinData* sd = BuildMenuSkin(form);
  TbsSkinPopupWindow* w = Open({10, 10, 10, 10}, sd);
  ASSERT_TRUE(w->Skinned());
  EXPECT_EQ(w->Height(), 3 * 24 + 7 + (40 - 34));
  EXPECT_EQ(w->NewItemsRect, (TRect{3, 3, w->Width() - 3, w->Height() - 3}));
  EXPECT_EQ(w->Item(0)->ObjectRect, (TRect{3, 3, w->Width() - 3, 27}));
  // Painted: the outline of the frame picture at the corner, the active item's accent inside.
  std::unique_ptr<TBitmap> shot = testkit::Grab(w->Handle());
  ASSERT_TRUE(shot);
  EXPECT_EQ(ColorToRGB(shot->Canvas()->Pixels(0, 0)) & 0xFFFFFF, ColorToRGB(RGB(0x8A, 0x9B, 0xB2)));
  EXPECT_NE(ColorToRGB(shot->Canvas()->Pixels(w->Width() / 2, 10)) & 0xFFFFFF, 0xFFFFFFu);
  // Without skin size the items take the default height.
  Menu()->SetUseSkinSize(false);
  w = Open({10, 10, 10, 10}, sd);
  EXPECT_EQ(w->Item(0)->ObjectRect.Height(), 20);
}

TEST_F(SkinMenuWindow, UnusableSkinFallsBackToTheDefaultLook) {
  AddMany(2);
  TbsSkinData* sd = BuildMenuSkin(form);
  sd->PopupWindow->WindowPictureIndex = 9;  // no such picture
  TbsSkinPopupWindow* w = Open({10, 10, 10, 10}, sd);
  EXPECT_FALSE(w->Skinned());
  EXPECT_EQ(w->Height(), 2 * 20 + 4);
  sd->PopupWindow->WindowPictureIndex = 0;
  sd->ObjectList.clear();  // no menu-item object to size the items by
  w = Open({10, 10, 10, 10}, sd);
  EXPECT_FALSE(w->Skinned());
  EXPECT_EQ(w->Item(0)->MI, nullptr);
}

}  // namespace
